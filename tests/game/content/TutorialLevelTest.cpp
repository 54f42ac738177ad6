// The tutorial level played from a new player's first minutes: every prompt
// comes in the order the player meets it, and the level is won.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/common/ContentFolders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/hud/BinnacleScript.h"
#include "game/screens/TutorialScript.h"

namespace {

std::string replay(const char* name) {
    for (const auto& folder : content::ContentFolders::search()) {
        std::ifstream in(folder / "replays" / name);
        if (in) return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ADD_FAILURE() << "no replay " << name;
    return {};
}

TEST(TutorialLevel, ANewPlayerMeetsEveryPromptInOrderAndWins) {
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;  // the boats sail
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    GameEnums::resetRunValues();
    BinnacleScript::radarMarkers.clear();
    TutorialScript::enemyName.clear();
    engine.addModule(physics);
    engine.addModule(navigation);
    engine.addModule(audio);
    engine.setInputBackend(engine::ScriptedInputBackend::fromString(replay("level1-tutorial.input"), "replay"));
    engine.input().setScreenSize(1280, 800);
    content::registerAll(engine);
    content::prepareToOpen("Level1");
    engine.loadSceneNow("Level1");
    engine.tick();
    ASSERT_NE(GameManger::instance.get(), nullptr);

    // Each prompt's on and off, in the order they happen; a prompt on at the start counts too.
    const char* prompts[] = {"ThrottlePrompt", "SteerPrompt", "MissilePrompt", "AttackPrompt", "NextShip",
                             "TimerPrompt", "MachineGunPrompt", "FieldClearPrompt"};
    std::map<std::string, engine::GameObject*> objects;
    for (const char* name : prompts) {
        objects[name] = engine.world().find(std::string("HUD/Tutorial/") + name);
        if (!objects[name])
            for (engine::GameObject* o : engine.world().allObjects())
                if (o->name() == name) objects[name] = o;
        ASSERT_NE(objects[name], nullptr) << name;
    }
    std::map<std::string, bool> was;
    std::vector<std::string> events;
    auto watch = [&] {
        for (const char* name : prompts) {
            const bool on = objects[name]->activeInHierarchy();
            if (on != was[name]) events.push_back(std::string(name) + (on ? " on" : " off"));
            was[name] = on;
        }
    };
    watch();
    std::string timerWhileHeld;
    engine.runFor(14.0, watch);
    timerWhileHeld = GameManger::instance->timmerText->text;
    engine.runFor(66.0, watch);

    const std::vector<std::string> expected = {
        "ThrottlePrompt on",   // the help manager, as the level opens
        "SteerPrompt on",      // when the opening pop-in ends
        "SteerPrompt off",     "MissilePrompt on",  // the first boat in the sights, three afloat
        "ThrottlePrompt off",  "AttackPrompt on",   // the throttle let go
        "MissilePrompt off",   "AttackPrompt off",  "NextShip on",  // the missile button
        "TimerPrompt on",      // the first steering starts the clock
        "MachineGunPrompt on", "MachineGunPrompt off",  // two afloat; the gun fired
        "NextShip off",        // the last boat in the sights
        "FieldClearPrompt on",  // all sunk
        "AttackPrompt on",      // the throttle let go again, after the dive: its reset shows it anew
        "FieldClearPrompt off",  // steering on hides it
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(timerWhileHeld, "00 : 00") << "the clock is held until the first steering, 14.6 s in";
    EXPECT_EQ(GameManger::instance->enemiesKilledInCurrentLevel, 3);
    EXPECT_EQ(GameManger::instance->buttonClick, GameState::levelWinState);
}

}  // namespace
