/*
 * Passes each log line to the attached sinks, in the order they were added. Log::write applies no
 * level filter of its own: a stream sink compares the line with its minimum, while a memory sink
 * stores whatever it gets for later searches. The sinks live in one process-wide list that holds a
 * shared reference to each, so a sink stays alive at least until it is removed or the list is
 * cleared.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
// Built on first use, so code that logs during static initialisation finds a ready list.
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> all;
    return all;
}
}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Trace: return "trace";
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

std::optional<LogLevel> parseLogLevel(std::string_view text) {
    if (text == "trace") return LogLevel::Trace;
    if (text == "debug") return LogLevel::Debug;
    if (text == "info") return LogLevel::Info;
    if (text == "warning" || text == "warn") return LogLevel::Warning;
    if (text == "error") return LogLevel::Error;
    if (text == "off") return LogLevel::Off;
    return std::nullopt;
}

void MemoryLogSink::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

bool MemoryLogSink::contains(std::string_view fragment) const { return count(fragment) > 0; }

bool MemoryLogSink::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one, and an empty
// fragment matches every line.
size_t MemoryLogSink::count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void StreamLogSink::write(LogLevel level, std::string_view text) {
    // Relies on the numeric order of LogLevel: a minimum of Warning (3) drops Info (2), and Off
    // (5) drops even Error (4).
    if (level < minimum_) return;
    if (level == LogLevel::Trace || level == LogLevel::Debug || level == LogLevel::Info) {
        // A string view need not end in a null, so the length goes in as the precision.
        std::fprintf(stream_, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
        std::string_view tag = logLevelName(level);
        std::fprintf(stream_, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(text.size()), text.data());
    }
    std::fflush(stream_);
}

void Log::write(LogLevel level, std::string_view text) {
    // By index, holding each sink while it writes: a sink that detaches
    // itself meanwhile does not upset the loop, and a line costs no allocation.
    auto& all = sinks();
    for (size_t i = 0; i < all.size(); ++i) {
        std::shared_ptr<LogSink> sink = all[i];
        sink->write(level, text);
    }
}

void Log::addSink(std::shared_ptr<LogSink> sink) { sinks().push_back(std::move(sink)); }

// A sink added twice gets each line twice; this removes both entries.
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& all = sinks();
    all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

void Log::clearSinks() { sinks().clear(); }

}  // namespace engine
