// A phone sending the game to the background pauses a level exactly as the
// desktop window losing focus does: the pause page shows, game time stops,
// the music stops, and coming back leaves the level paused until Resume. In
// the background every sound holds as well, the sea's murmur included.

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"

namespace {

struct AwayCase {
    const char* name;
    const char* script;  // away at 1.0 s, back at 1.5 s
    bool background;
};

class LevelAway : public ::testing::TestWithParam<AwayCase> {
protected:
    engine::HeadlessAudioBackend* recorder = nullptr;
    engine::AudioSystem audio{[this] {
        auto backend = std::make_unique<engine::HeadlessAudioBackend>();
        recorder = backend.get();
        return backend;
    }()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};

    void open(const std::string& scene, const std::string& script) {
        GameEnums::resetRunValues();
        engine.addModule(physics);
        engine.addModule(audio);
        engine.setInputBackend(engine::ScriptedInputBackend::fromString(script, "away.input"));
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        content::prepareToOpen(scene);
        engine.loadSceneNow(scene);
        engine.tick();
        ASSERT_NE(GameManger::instance.get(), nullptr);
    }
    // Voices heard in the last frame mixed: playing, not held, at some gain. Each with its clip.
    std::string audible() {
        std::string heard;
        for (const engine::AudioEvent& play : recorder->plays())
            if (auto state = recorder->mixed(play.voice);
                state && !state->paused && state->gainLeft + state->gainRight > 0.0f)
                heard += (heard.empty() ? "" : " ") + play.clip;
        return heard;
    }
    bool paused() {
        engine::GameObject* page = GameManger::instance->pausePage.get();
        return page && page->activeSelf() && GameManger::instance->buttonClick == GameState::pauseState &&
               engine.time().timeScale() == 0.0f;
    }
};

TEST_P(LevelAway, PausesTheLevelAndItsSoundUntilResume) {
    open("Level3", GetParam().script);
    engine.runFor(0.95);
    ASSERT_FALSE(paused());
    EXPECT_NE(audible(), "") << "the level's sounds play";
    engine.runFor(0.1);
    EXPECT_TRUE(paused()) << "the pause page shows, as after Escape";
    engine.runFor(0.1);
    EXPECT_EQ(audible().find("music_level"), std::string::npos) << audible();
    if (GetParam().background) {
        EXPECT_EQ(audible(), "") << "nothing sounds in the background";
    }
    const double gameTime = engine.time().time();
    engine.runFor(1.0);
    EXPECT_TRUE(paused()) << "coming back does not resume by itself";
    EXPECT_EQ(engine.time().time(), gameTime) << "the countdown waits";
    EXPECT_EQ(audible().find("ambience"), std::string::npos) << "the sea waits for the game: " << audible();
    GameManger::instance->resumeLevel();
    engine.runFor(0.3);
    EXPECT_FALSE(paused());
    EXPECT_NE(audible().find("music_level"), std::string::npos) << "Resume brings the music back: " << audible();
    EXPECT_NE(audible().find("ambience"), std::string::npos) << "and the sea: " << audible();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelAway,
    ::testing::Values(AwayCase{"WindowFocus", "1.0 focus lost\n1.5 focus gained\n", false},
                      AwayCase{"PhoneBackground",
                               "1.0 app will-background\n1.0 app background\n1.5 app will-foreground\n1.5 app foreground\n",
                               true},
                      // Android reports the focus first, then the background: one pause, not two.
                      AwayCase{"FocusThenBackground", "1.0 focus lost\n1.02 app background\n1.5 app foreground\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
