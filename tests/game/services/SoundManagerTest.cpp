/*
 * Runs SoundManager in a real engine whose audio goes to a headless backend, which records plays,
 * stops and mixed voices. The base fixture builds the manager with its sources, button and
 * sprites. A test that needs a stored switch value writes it before build(), then makes requests,
 * steps frames and checks either the sources' own state or the recorder's log. The derived fixture
 * adds the looping engine and sea sounds and the sonar, with a helper that gives thrust before
 * each frame. Stepping frames by hand lets fades, waits and pings be checked as frame counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/services/SoundManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class SoundManagerFixture : public ::testing::Test {
protected:
    // The audio module outlives the engine, whose objects' sources stop through it.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    // Bound to the backend inside audio, so it has to be declared after audio.
    engine::HeadlessAudioBackend& recorder = *audio.headless();
    SoundManager* sound = nullptr;

    engine::AudioSource& source(engine::GameObject& root, const char* name, const char* clip, bool loop = false) {
        auto& o = engine.world().createObject(name, &root.transform());
        auto& s = o.addComponent<engine::AudioSource>();
        s.setClip(audio.clips().get(clip));
        s.setLoop(loop);
        // With no play on awake, what the recorder logs was asked for by SoundManager or by the
        // test itself.
        s.setPlayOnAwake(false);
        return s;
    }

    // Must run before a test touches sound or buttonImage, which are null until then. The
    // construct() scope lasts to the end of the function, so the manager's fields are filled in
    // while it is still open.
    void build() {
        engine.addModule(audio);
        auto scope = engine.world().construct();
        auto& root = engine.world().createObject(SceneNames::Object::SoundManager);
        sound = &root.addComponent<SoundManager>();
        // The position is the number given to startBackGoundMusic: 0 picks music_menu. The source
        // starts out holding music_level, so a change of clip can be seen.
        sound->Bg = {audio.clips().get("music_menu"), audio.clips().get("music_level")};
        sound->BackGroundSource = &source(root, "Music", "music_level", true);
        sound->BlastSoundSource = &source(root, "Blast", "blast");
        sound->MachinGunSource = &source(root, "MachineGun", "machinegun", true);
        sound->ImpactSource = &source(root, "Impact", "impact");
        sound->TimmerSource = &source(root, "Timer", "tick");
        auto& button = engine.world().createObject("SoundButton");
        button.addComponent<engine::RectTransform>();
        buttonImage = &button.addComponent<engine::Image>();
        sound->SoundBtn = &button;
        // Two separate sprites, so comparing the image's sprite with either one tells which state
        // the button shows.
        sound->SoundOnImg = std::make_shared<engine::Sprite>();
        sound->SoundOffImg = std::make_shared<engine::Sprite>();
    }
    engine::Image* buttonImage = nullptr;
};

TEST_F(SoundManagerFixture, TheSwitchStoredAsTwoSilencesEveryPlayAndMutesTheMusic) {
    // Stored before build(), because the button's look is checked straight afterwards, before any
    // frame has run.
    engine.settings().setInt(StoredKeys::Sound, 2);
    build();
    EXPECT_FALSE(sound->buttonShowsOn());
    EXPECT_EQ(buttonImage->sprite, sound->SoundOffImg);
    sound->BackGroundSource->play();
    // Unmuting by hand shows that the mute is applied again as frames run, not just once at the
    // start.
    sound->BackGroundSource->setMute(false);
    engine.tick();
    EXPECT_TRUE(sound->BackGroundSource->mute()) << "muted again by the next frame";
    sound->playBlastSound();
    sound->playMachinGun();
    sound->playTimmer();
    sound->startBackGoundMusic(0);
    engine.runFrames(5);
    EXPECT_FALSE(recorder.played("blast"));
    EXPECT_FALSE(recorder.played("machinegun"));
    EXPECT_FALSE(recorder.played("tick"));
    EXPECT_EQ(sound->BackGroundSource->clip()->name(), "music_menu") << "the clip changes all the same";
    EXPECT_FALSE(recorder.played("music_menu"));
    // A click on the stored 2 writes 1, so the switch comes back to on from a value other than 0.
    sound->SoundBtnClick();
    EXPECT_EQ(engine.settings().getInt(StoredKeys::Sound), 1);
    EXPECT_TRUE(sound->buttonShowsOn());
    EXPECT_EQ(buttonImage->sprite, sound->SoundOnImg);
}

TEST_F(SoundManagerFixture, TheSoundButtonFlipsTheSwitchAndTheMusic) {
    build();
    sound->startBackGoundMusic(0);
    engine.tick();
    EXPECT_TRUE(sound->BackGroundSource->isPlaying());
    sound->SoundBtnClick();
    // The fallback of 1 makes this fail if the click stored nothing: only a written 0 can satisfy
    // it.
    EXPECT_EQ(engine.settings().getInt(StoredKeys::Sound, 1), 0);
    EXPECT_FALSE(sound->BackGroundSource->isPlaying());
    EXPECT_FALSE(sound->buttonShowsOn());
    sound->SoundBtnClick();
    EXPECT_EQ(engine.settings().getInt(StoredKeys::Sound), 1);
    EXPECT_TRUE(sound->BackGroundSource->isPlaying());
    // One play from startBackGoundMusic and one from switching back on: the music is started anew,
    // not merely unmuted.
    EXPECT_EQ(recorder.playCount("music_menu"), 2u);
}

TEST_F(SoundManagerFixture, GuardedSoundsKeepOneLoopAndSingleShotsRestart) {
    build();
    // Asks for the gun on 30 frames running, as held fire would. Only the first request may start
    // the loop, since the later ones find it already playing.
    for (int i = 0; i < 30; ++i) {
        sound->playMachinGun();
        engine.tick();
    }
    EXPECT_EQ(recorder.playCount("machinegun"), 1u);
    sound->stopMachineGun();
    sound->stopMachineGun();  // idle: nothing
    EXPECT_EQ(recorder.stops("machinegun").size(), 1u);
    sound->playBlastSound();
    engine.tick();
    // One frame after the first blast the second still counts as a new play, unlike the gun's.
    sound->playBlastSound();
    EXPECT_EQ(recorder.playCount("blast"), 2u);
}

TEST_F(SoundManagerFixture, ImpactRoutinesStartedByNameEachPlayOnceAfterTheirWait) {
    build();
    sound->startCoroutine("playImpactSound", engine::Arg(0.7f));
    sound->startCoroutine("playImpactSound", engine::Arg(1.3f));
    // 120 frames are 2 s at 60 a second, enough for the longer wait of 1.3 s to end.
    engine.runFrames(120);
    auto plays = recorder.plays("impact");
    ASSERT_EQ(plays.size(), 2u);
    // Both routines start at the same moment, so their plays lie 1.3 - 0.7 = 0.6 s apart. A wait
    // can only end on a frame, hence the tolerance of one frame.
    EXPECT_NEAR(plays[1].gameTime - plays[0].gameTime, 0.6, 1.0 / 60.0 + 1e-6);
}

TEST(SoundManagerHum, PitchAndVolumeRiseWithThrustAndHoldOutsideItsRange) {
    struct Case {
        float thrust, pitch, volume;
    };
    // Idle is a low, quiet rumble; flat out a quarter above the clip's pitch.
    const Case cases[] = {{-1.0f, 0.75f, 0.2f}, {0.0f, 0.75f, 0.2f}, {0.5f, 1.0f, 0.375f}, {1.0f, 1.25f, 0.55f},
                          {3.0f, 1.25f, 0.55f}};
    // The outer cases show the clamp: -1 gives the same as 0, and 3 the same as 1. Halfway, the
    // volume is (0.2 + 0.55) / 2 = 0.375.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrust);
        EXPECT_FLOAT_EQ(SoundManager::engineHumPitch(c.thrust), c.pitch);
        EXPECT_FLOAT_EQ(SoundManager::engineHumVolume(c.thrust), c.volume);
    }
    // Each pair starts below full thrust, where the curves still rise. The last compares about 0.9
    // with 1.0, so the strict comparison never falls wholly on the flat part.
    for (float t = 0.0f; t < 1.0f; t += 0.1f) {
        EXPECT_LT(SoundManager::engineHumPitch(t), SoundManager::engineHumPitch(t + 0.1f));
        EXPECT_LT(SoundManager::engineHumVolume(t), SoundManager::engineHumVolume(t + 0.1f));
    }
}

class SoundManagerBeds : public SoundManagerFixture {
protected:
    engine::AudioSource* hum = nullptr;
    engine::AudioSource* sea = nullptr;

    // Calls build() first because the new sources hang under the manager's own object. They are
    // assigned in a second construct() scope.
    void buildBeds() {
        build();
        auto scope = engine.world().construct();
        engine::GameObject& root = sound->gameObject();
        hum = &source(root, "Engine", "engine", true);
        // The hum starts from silence, so its fade-in can be measured from 0.
        hum->setVolume(0.0f);
        sea = &source(root, "Sea", "ambience", true);
        sound->EngineSource = hum;
        sound->AmbienceSource = sea;
        sound->SonarPingSource = &source(root, "Ping", "sonar");
        sound->sonarPingEvery = 3.0f;
    }
    // Frames at 60 a second, giving the engine `thrust` before each.
    void drive(float thrust, int frames) {
        // The thrust is given anew for each frame because it does not last: frames run without the
        // call make the hum fade out.
        for (int k = 0; k < frames; ++k) {
            sound->setEngineThrust(thrust);
            engine.tick();
        }
    }
};

TEST_F(SoundManagerBeds, TheHumFollowsTheThrustSmoothlyAndStopsWhenTheEngineDoes) {
    buildBeds();
    // Three frames are 0.05 s. By then the volume must still be under half of 0.55, and the pitch
    // under 1.0, its value at half thrust.
    drive(1.0f, 3);
    ASSERT_TRUE(hum->isPlaying());
    EXPECT_LT(hum->volume(), 0.5f * SoundManager::engineHumVolume(1.0f)) << "it fades in, not in one step";
    EXPECT_LT(hum->pitch(), SoundManager::engineHumPitch(0.5f)) << "the revs take time to build";
    drive(1.0f, 120);
    EXPECT_NEAR(hum->pitch(), SoundManager::engineHumPitch(1.0f), 0.01f);
    EXPECT_NEAR(hum->volume(), SoundManager::engineHumVolume(1.0f), 0.01f);
    // Zero thrust is an idling engine, not a stopped one: the hum settles at pitch 0.75 and volume
    // 0.2 and goes on playing.
    drive(0.0f, 120);
    EXPECT_NEAR(hum->pitch(), SoundManager::engineHumPitch(0.0f), 0.01f);
    EXPECT_NEAR(hum->volume(), SoundManager::engineHumVolume(0.0f), 0.01f);
    EXPECT_EQ(recorder.playCount("engine"), 1u) << "one continuous loop";
    // No more thrust: the boat is gone or the game paused.
    engine.runFrames(10);
    EXPECT_TRUE(hum->isPlaying()) << "still fading out";
    // With the 10 frames before, this makes 40 frames, about 0.67 s, by which time the fade must
    // have ended and the source stopped.
    engine.runFrames(30);
    EXPECT_FALSE(hum->isPlaying());
}

TEST_F(SoundManagerBeds, TheSwitchKeepsTheBedsAndThePingsSilentAndTurningItOnStartsThem) {
    engine.settings().setInt(StoredKeys::Sound, 0);
    buildBeds();
    // 240 frames are 4 s, longer than the 3 s between pings, so a timed ping would have shown up
    // in the log.
    drive(0.8f, 240);
    sound->playSonarPing();
    sound->playBlastSoundAt({10.0f, 0.0f, 0.0f});
    for (const char* clip : {"engine", "ambience", "sonar", "blast"}) EXPECT_FALSE(recorder.played(clip)) << clip;
    sound->SoundBtnClick();
    drive(0.8f, 2);
    EXPECT_TRUE(recorder.played("engine"));
    EXPECT_TRUE(recorder.played("ambience"));
    EXPECT_FALSE(hum->mute());
    EXPECT_LT(sea->volume(), 0.1f * sound->ambienceVolume) << "the sea fades in";
    drive(0.8f, 120);
    EXPECT_NEAR(sea->volume(), sound->ambienceVolume, 1e-4f);
    // Off again: the beds go quiet within a frame, muted where they are.
    sound->SoundBtnClick();
    drive(0.8f, 1);
    EXPECT_TRUE(hum->mute());
    EXPECT_TRUE(sea->mute());
    EXPECT_TRUE(sea->isPlaying());
}

// The pause page stops game time: the sea falls silent with the engine
// hum and comes back where it was when play resumes.
TEST_F(SoundManagerBeds, TheSeaPausesWithTheGameAndComesBackOnResume) {
    buildBeds();
    drive(0.5f, 120);
    ASSERT_TRUE(sea->isPlaying());
    ASSERT_NEAR(sea->volume(), sound->ambienceVolume, 1e-4f);
    const double before = sea->time();
    engine.world().time().setTimeScale(0.0f);
    engine.runFrames(3);  // no physics steps, so no thrust
    EXPECT_TRUE(sea->isPlaying()) << "it fades rather than stopping dead";
    EXPECT_LT(sea->volume(), sound->ambienceVolume);
    engine.runFrames(60);
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_FALSE(sea->isPlaying()) << "silent on the pause page";
    EXPECT_TRUE(sea->isPaused());
    // The voice of the latest sea play, used to check that the backend holds it paused too, not
    // just the source.
    const auto voice = recorder.plays("ambience").back().voice;
    ASSERT_TRUE(recorder.mixed(voice));
    EXPECT_TRUE(recorder.mixed(voice)->paused);
    const double held = sea->time();
    engine.runFrames(120);
    // Compared exactly, since a paused loop may not advance at all over these 2 s.
    EXPECT_DOUBLE_EQ(sea->time(), held) << "held where it was while paused";

    engine.world().time().setTimeScale(1.0f);
    drive(0.5f, 2);
    EXPECT_TRUE(sea->isPlaying());
    EXPECT_EQ(recorder.playCount("ambience"), 1u) << "the same loop goes on, not a new one";
    EXPECT_GT(sea->time(), before);
    EXPECT_LT(sea->volume(), 0.5f * sound->ambienceVolume) << "and it fades back in";
    drive(0.5f, 30);
    EXPECT_NEAR(sea->volume(), sound->ambienceVolume, 1e-4f);
    EXPECT_TRUE(hum->isPlaying());
}

TEST_F(SoundManagerBeds, TheSonarPingsNowAndThen) {
    buildBeds();
    // 600 frames are 10 s, which at one ping every 3 s leaves room for those near 3, 6 and 9 s.
    engine.runFrames(60 * 10);
    auto pings = recorder.plays("sonar");
    ASSERT_EQ(pings.size(), 3u);
    EXPECT_NEAR(pings[1].gameTime - pings[0].gameTime, 3.0, 1.0 / 30.0);
    // A ping from the sonar button starts the wait over.
    sound->playSonarPing();
    engine.runFrames(150);  // to 12.5 s, past the ping at 12 s that it put off
    // Three timed pings and the one asked for. Counting again from 10 s, the next is due near 13
    // s.
    EXPECT_EQ(recorder.playCount("sonar"), 4u);
}

TEST_F(SoundManagerBeds, BlastsAreHeardFromWhereTheyAre) {
    buildBeds();
    {
        auto scope = engine.world().construct();
        engine.world().createObject("Ear").addComponent<engine::AudioListener>();
        // Just two voices, so that a third blast has to take one that is still sounding.
        for (int k = 0; k < 2; ++k) {
            engine::AudioSource& voice = source(sound->gameObject(), "BlastVoice", "blast");
            voice.setSpatialBlend(1.0f);
            // The blast at 15 falls inside this distance and the one at 300 far outside it, which
            // sets their levels well apart.
            voice.setMinDistance(20.0f);
            sound->BlastVoices.emplace_back(&voice);
        }
    }
    engine.tick();
    sound->playBlastSoundAt({15.0f, 0.0f, 0.0f});  // near, to the right
    sound->playBlastSoundAt({-300.0f, 0.0f, 0.0f});  // far off, to the left
    engine.tick();
    auto blasts = recorder.plays("blast");
    ASSERT_EQ(blasts.size(), 2u);
    auto near = recorder.mixed(blasts[0].voice), far = recorder.mixed(blasts[1].voice);
    ASSERT_TRUE(near && far);
    EXPECT_GT(near->gainRight, near->gainLeft);
    EXPECT_GT(far->gainLeft, far->gainRight);
    // Compares the louder ear of each blast, so the difference comes from distance and not from
    // the side.
    EXPECT_GT(near->gainRight, 5.0f * far->gainLeft);
    // A third blast while both sound takes the voice used longest ago.
    sound->playBlastSoundAt({0.0f, 0.0f, 15.0f});
    engine.tick();
    EXPECT_EQ(recorder.plays("blast").size(), 3u);
    EXPECT_FALSE(recorder.mixed(blasts[0].voice)) << "the nearer, older blast was cut for the new one";
}

}  // namespace

