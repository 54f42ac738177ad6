/*
 * Gives the tests their two observers: a component that reports what the engine calls on it, and a
 * guard that collects log lines while it is in scope. The test and its recorders hold the same
 * journal, so entries from several components land in one list in the order they happened. The
 * recorder also offers methods by name, so messages, delayed calls and routines leave their trace
 * in that same list.
 */
#pragma once
// A component that writes each lifecycle callback it receives into a shared
// journal, "name:event", so a test can compare the whole order at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string name) : journal_(std::move(journal)), name_(std::move(name)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    // Maps the names that tests pass as strings to the member functions; a method missing here
    // cannot be reached by name. The table is static, so recorders share it, and derived recorders
    // inherit it unless they override this.
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table = engine::MethodTable::of<Recorder>()
                                                     .method("Ping", &Recorder::Ping)
                                                     .method("Count", &Recorder::Count)
                                                     .method("Named", &Recorder::Named)
                                                     .method("Wait", &Recorder::Wait);
        return table;
    }
    void Ping() { note("ping"); }
    void Count(int n) { note("count " + std::to_string(n)); }
    void Named(std::string text) { note("named " + text); }
    // Writes its first note as soon as it is started, and the second only if it is still running
    // when the wait is over.
    engine::Coroutine Wait(float seconds) {
        note("wait begins");
        co_await engine::seconds(seconds);
        note("wait ends");
    }

    // Public so that routines written inside a test can add entries under the recorder's name.
    void note(const std::string& event) { journal_->push_back(name_ + ":" + event); }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
};

// Keeps the log lines of one test.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<engine::MemoryLogSink>()) { engine::Log::addSink(sink_); }
    // Must undo the constructor's addSink, or the log would go on writing lines of later tests
    // into this sink.
    ~LogCapture() { engine::Log::removeSink(sink_); }
    engine::MemoryLogSink& operator*() const { return *sink_; }
    engine::MemoryLogSink* operator->() const { return sink_.get(); }

private:
    std::shared_ptr<engine::MemoryLogSink> sink_;
};

}  // namespace testing_support
