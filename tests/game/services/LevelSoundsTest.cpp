// The sound manager in shipped levels: every kill sounds its blast where the
// wreck is, whatever weapon made it, and the sea pauses with the game.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameManger.h"
#include "game/enemies/EnemyScript.h"
#include "game/player/SmallGunTrigger.h"
#include "game/services/SoundManager.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

// The 3D blast voices now sounding within `reach` metres of `where`.
int blastsNear(glm::vec3 where, float reach = 3.0f) {
    int n = 0;
    for (const auto& voice : SoundManager::instance->BlastVoices)
        if (voice && voice->isPlaying() && glm::distance(voice->transform().position(), where) < reach) ++n;
    return n;
}

struct KillCase {
    int level;
    const char* tag;  // what is sunk: the first object of the level with it
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << "Level" << c.level << " " << c.tag; }

class KillBlast : public ::testing::TestWithParam<KillCase> {};

// Deck-gun shells fired into a ship or a gun tower, one every half second
// from 12 m off, until it goes down; the blast must sound at the wreck.
TEST_P(KillBlast, DeckGunShellsThatSinkAnEnemySoundItsBlastAtTheWreck) {
    const KillCase c = GetParam();
    OpenedLevel opened(c.level);
    opened.engine.tick();
    GameManger* level = GameManger::instance.get();
    ASSERT_NE(level, nullptr);
    engine::GameObject* target = opened.world().findWithTag(c.tag);
    ASSERT_NE(target, nullptr) << c.tag;
    const engine::Ref<engine::GameObject> alive(target);
    const glm::vec3 at = target->transform().position();
    const glm::vec3 aim = at + glm::vec3(0.0f, 1.0f, 0.0f);
    // A ship is counted when it is sunk and lies wrecked 2 s; a tower just goes.
    auto sunk = [&] { return !alive || level->enemiesKilledInCurrentLevel > 0; };
    int shells = 0;
    for (; shells < 12 && !sunk(); ++shells) {
        engine::GameObject* shell = opened.engine.instantiate("Shell", aim + glm::vec3(12.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
        ASSERT_NE(shell, nullptr);
        shell->getComponent<engine::RigidBody>()->addForce({-80.0f, 0.0f, 0.0f}, engine::ForceMode::VelocityChange);
        for (int frame = 0; frame < 30 && !sunk(); ++frame) opened.engine.tick();
    }
    ASSERT_TRUE(sunk()) << "still afloat after " << shells << " shells";
    ASSERT_GT(shells, 0);
    opened.engine.tick();
    EXPECT_EQ(blastsNear(at, 8.0f), 1) << "one blast, heard from the wreck";
}

// The air strike sounds a blast on each enemy it strikes; when the strike
// sinks it, that is the one blast, not two on top of each other.
TEST(KillBlastByAir, AnAirStrikeThatSinksAShipSoundsOneBlastThere) {
    OpenedLevel opened(2);
    opened.engine.tick();
    GameManger* level = GameManger::instance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->enemiesObj.empty());
    engine::GameObject* ship = level->enemiesObj[0].get();
    ASSERT_NE(ship, nullptr);
    auto* hull = ship->getComponent<EnemyScript>();
    ASSERT_NE(hull, nullptr);
    hull->greenBarWidth = EnemyScript::kHealthBarWidth - 1.0f;  // one strike from sinking
    level->enemyIndex = 0;
    level->airForceSweepStep();
    EXPECT_EQ(level->enemiesKilledInCurrentLevel, 1);
    opened.engine.tick();
    EXPECT_EQ(blastsNear(ship->transform().position()), 1);
}

// The pause page over a level: the sea and the hum go quiet, and both come
// back on Resume.
TEST(LevelBeds, ThePausePageSilencesTheSeaAndTheHumAndResumeBringsThemBack) {
    OpenedLevel opened(1);
    opened.engine.runFor(3.0);
    GameManger* level = GameManger::instance.get();
    ASSERT_NE(level, nullptr);
    engine::AudioSource* sea = SoundManager::instance->AmbienceSource.get();
    engine::AudioSource* hum = SoundManager::instance->EngineSource.get();
    ASSERT_TRUE(sea && hum);
    ASSERT_TRUE(sea->isPlaying());
    ASSERT_TRUE(hum->isPlaying());
    level->showPausePage();
    opened.engine.runFor(1.0);
    EXPECT_FALSE(sea->isPlaying());
    EXPECT_FALSE(hum->isPlaying());
    level->resumeLevel();
    opened.engine.runFor(1.0);
    EXPECT_TRUE(sea->isPlaying());
    EXPECT_TRUE(hum->isPlaying());
}

// A result page ends the boat's part in the level: the hum and the machine
// gun stop as the page opens, even with the stick held flat out and the gun's
// button held down.
TEST(LevelBeds, TheHumAndTheMachineGunStopWhenAResultPageOpens) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "complete page" : "failed page");
        OpenedLevel opened(3);
        opened.engine.input().virtualInput().setAxis("Vertical", 1.0f);
        opened.engine.runFor(1.0);
        auto* trigger = opened.world().findObjectOfType<SmallGunTrigger>();
        ASSERT_NE(trigger, nullptr);
        trigger->buttonDown();
        opened.engine.runFor(1.0);
        GameManger* level = GameManger::instance.get();
        ASSERT_NE(level, nullptr);
        engine::AudioSource* hum = SoundManager::instance->EngineSource.get();
        engine::AudioSource* gun = SoundManager::instance->MachinGunSource.get();
        ASSERT_TRUE(hum && gun);
        ASSERT_TRUE(hum->isPlaying());
        ASSERT_TRUE(gun->isPlaying());
        ASSERT_GT(SoundManager::instance->engineThrust(), 0.9f) << "flat out";
        if (win)
            level->showLevelWinPopUp();
        else
            level->showLevelFailPopUp();
        opened.engine.runFor(0.3);
        EXPECT_FALSE(hum->isPlaying());
        EXPECT_FALSE(gun->isPlaying());
        opened.engine.runFor(3.0);
        EXPECT_FALSE(hum->isPlaying()) << "nor starts again under the page";
        EXPECT_FALSE(gun->isPlaying());
    }
}

// Held fire is one loop of the gun from press to release, never a clip
// started over each frame or each round.
TEST(LevelGun, HeldMachineGunFireIsOneLoopUntilReleased) {
    OpenedLevel opened(5);
    opened.engine.runFor(1.0);
    GameManger* level = GameManger::instance.get();
    ASSERT_NE(level, nullptr);
    auto& sounds = *opened.audio.headless();
    level->smallGunFireDown();
    opened.engine.runFor(6.0);
    level->smallGunFireUp();
    opened.engine.runFor(0.5);
    const auto plays = sounds.plays("machinegun");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    ASSERT_EQ(sounds.stops("machinegun").size(), 1u);
    EXPECT_NEAR(sounds.stops("machinegun")[0].gameTime - plays[0].gameTime, 6.0, 0.2);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, KillBlast,
                         ::testing::Values(KillCase{2, SceneNames::Tag::Enemy},
                                           KillCase{4, SceneNames::Tag::StandingEnemy}));

}  // namespace
