// The engine's own answer to the system's word on the app's life: losing the
// player and being ended make the settings flush, being ended quits, and low
// memory frees the modules' caches in one log line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineModule.h"
#include "engine/settings/MemorySettingsStore.h"

namespace engine {
namespace {

class FlushCountingStore : public MemorySettingsStore {
public:
    explicit FlushCountingStore(int& flushes) : flushes_(flushes) {}
    void flush() override { ++flushes_; }

private:
    int& flushes_;
};

class CacheModule : public EngineModule {
public:
    std::string freed;
    int asked = 0;
    std::string releaseCaches(Engine&) override {
        ++asked;
        return freed;
    }
};

class EngineLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Log::addSink(log);
        engine.setSettings(std::make_unique<FlushCountingStore>(flushes));
    }
    void TearDown() override { Log::removeSink(log); }
    void play(const std::string& script) {
        engine.setInputBackend(ScriptedInputBackend::fromString(script, "life.input"));
    }
    // Runs to just past `seconds` of unscaled time.
    void runTo(double seconds) {
        while (engine.time().unscaledTime() < seconds && !engine.quitRequested()) engine.tick();
    }

    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    Engine engine;
    int flushes = 0;
};

TEST_F(EngineLifecycle, LosingThePlayerOrBeingEndedFlushesAndBeingEndedQuits) {
    play("0.1 focus lost\n"
         "0.2 focus gained\n"
         "0.3 app will-background\n"
         "0.3 app background\n"
         "0.4 app foreground\n"
         "0.5 app low-memory\n"
         "0.6 app terminating\n");
    struct Step {
        double until;
        int flushes;
        bool quit;
    } steps[] = {
        {0.05, 0, false},
        {0.15, 1, false},  // the desktop window lost focus
        {0.25, 1, false},  // regaining it writes nothing
        {0.35, 2, false},  // the background, both its steps in one frame: once
        {0.55, 2, false},  // back again, then low memory
        {0.7, 3, true},
    };
    for (const Step& s : steps) {
        runTo(s.until);
        EXPECT_EQ(flushes, s.flushes) << "by " << s.until << " s";
        EXPECT_EQ(engine.quitRequested(), s.quit) << "by " << s.until << " s";
    }
    EXPECT_TRUE(log->contains("The system is ending the game"));
}

TEST_F(EngineLifecycle, LowMemoryAsksEveryModuleAndLogsOneLine) {
    CacheModule sounds, pictures, empty;
    sounds.freed = "3 sound clips, 1.2 MB";
    pictures.freed = "2 GPU copies, 0.5 MB";
    engine.addModule(sounds);
    engine.addModule(empty);
    engine.addModule(pictures);
    play("0.1 app low-memory\n0.2 app background\n");
    runTo(0.3);
    EXPECT_EQ(sounds.asked, 1);
    EXPECT_EQ(empty.asked, 1);
    EXPECT_EQ(pictures.asked, 1) << "only low memory frees caches, not the background";
    EXPECT_EQ(log->count("Low memory"), 1u);
    EXPECT_TRUE(log->contains(LogLevel::Warning, "Low memory: freed 3 sound clips, 1.2 MB; 2 GPU copies, 0.5 MB"));
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace engine
