#pragma once
// The debug log: the game's log lines are part of its behaviour, so tests read
// them through a memory sink and the program prints them through a stream sink.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Trace is for lines written every frame, below debug so that a debug log
// stays readable.
enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Off = 5 };

std::string_view logLevelName(LogLevel level);
// Parses "trace", "debug", "info", "warning" (or "warn"), "error", "off"; nullopt otherwise.
std::optional<LogLevel> parseLogLevel(std::string_view text);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line it receives; tests inspect and clear it.
class MemoryLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

// Prints lines at or above a level to a C stream (stdout for the headless
// program, stderr for the window build), one line each, flushed.
class StreamLogSink : public LogSink {
public:
    StreamLogSink(std::FILE* stream, LogLevel minimum) : stream_(stream), minimum_(minimum) {}
    void write(LogLevel level, std::string_view text) override;

private:
    std::FILE* stream_;
    LogLevel minimum_;
};

// The process-wide log. Sinks are shared so a test fixture can attach one and
// drop it when done; with no sink attached, lines go nowhere.
class Log {
public:
    static void trace(std::string_view text) { write(LogLevel::Trace, text); }
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void clearSinks();
};

}  // namespace engine
