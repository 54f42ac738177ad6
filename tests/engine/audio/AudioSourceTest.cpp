// The rules of a sound source, checked through the headless recorder: what
// starts and stops a voice, when a clip ends, and how loud each voice is.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using Kind = AudioEvent::Kind;

// Drives an engine at a fixed 1/60 s per frame and compares what a source says of itself with what
// the headless recorder saw. A test makes a source through the fixture, plays it, steps frames and
// then reads the recorder's events, or the mix of one voice by the id taken from its play event.
// Plays and stops can be read right after the call, while changes of volume, place or listener are
// given a frame before the gains are read. Lengths become frame counts through framesFor, so an
// end can be pinned down: still playing one frame before it, finished on it.
class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, PlayAndStopAreRecordedWithTheSourcesSettings) {
    AudioSource& gun = makeSource("Gun", toneClip("blast", 1.0));
    gun.setVolume(0.7f);
    gun.setPitch(1.1f);
    // Moves the clock on before the play, so the time stamps compared below are not those of a
    // clock that has yet to run.
    engine.runFrames(3);

    gun.play();
    ASSERT_EQ(recorder->events().size(), 1u);
    const AudioEvent& play = recorder->events().back();
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.clip, "blast");
    EXPECT_EQ(play.source, "Gun");
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_FLOAT_EQ(play.pitch, 1.1f);
    EXPECT_DOUBLE_EQ(play.gameTime, engine.time().time());
    EXPECT_DOUBLE_EQ(play.realTime, engine.time().unscaledTime());
    EXPECT_TRUE(gun.isPlaying());
    EXPECT_TRUE(recorder->played("blast"));

    engine.runFrames(2);
    gun.stop();
    EXPECT_FALSE(gun.isPlaying());
    ASSERT_EQ(recorder->stops("blast").size(), 1u);
    EXPECT_EQ(recorder->stops("blast")[0].reason, StopReason::Requested);
    EXPECT_EQ(recorder->stops("blast")[0].voice, play.voice);

    // Stopping an idle source asks nothing of the device.
    gun.stop();
    EXPECT_EQ(recorder->events().size(), 2u);
}

// One row of the table below. The expected time is the clip's length divided by the pitch: 0.5 /
// 2.0 gives 0.25 s and 0.5 / 0.5 gives 1 s, while time scales of 0 and 0.25 leave it at 0.5 s.
struct EndCase {
    float pitch;
    float timeScale;
    double seconds;  // of real time until a 0.5 s clip ends
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthInRealTime) {
    // Pitch changes the rate; the game's time scale does not touch sound.
    for (const EndCase& c : {EndCase{1.0f, 1.0f, 0.5}, EndCase{2.0f, 1.0f, 0.25}, EndCase{0.5f, 1.0f, 1.0},
                             EndCase{1.0f, 0.0f, 0.5}, EndCase{1.0f, 0.25f, 0.5}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", time scale " + std::to_string(c.timeScale));
        // Every case uses a clip named "beep", so old events must go or the count of stops would
        // add up across cases.
        recorder->clear();
        engine.time().setTimeScale(c.timeScale);
        AudioSource& source = makeSource("Speaker", toneClip("beep", 0.5));
        source.setPitch(c.pitch);
        engine.runFrames(1);
        source.play();
        // No frame has run since the play, so this is the voice's starting time on the unscaled
        // clock. The scaled clock would be no use here, as it stands still in the case with time
        // scale 0.
        const double startedAt = engine.time().unscaledTime();

        // For 0.25 s framesFor gives 15: after 14 frames the clip must still play, and the 15th
        // must end it.
        engine.runFrames(framesFor(c.seconds) - 1);
        EXPECT_TRUE(source.isPlaying());
        engine.runFrames(1);
        EXPECT_FALSE(source.isPlaying());
        ASSERT_EQ(recorder->stops("beep").size(), 1u);
        EXPECT_EQ(recorder->stops("beep")[0].reason, StopReason::Ended);
        EXPECT_NEAR(recorder->stops("beep")[0].realTime - startedAt, c.seconds, 1e-9);
        engine.world().destroy(source.gameObject());
        engine.runFrames(1);
    }
}

TEST_F(AudioSourceTest, InTheBackgroundEveryVoiceHoldsAndGoesOnFromThereWhenBack) {
    AudioSource& source = makeSource("Speaker", toneClip("beep", 1.0));
    source.play();
    engine.runFrames(framesFor(0.25));
    engine.input().appLifecycle(AppLifecycle::DidEnterBackground);
    // Two seconds is twice the clip's length, so a voice whose clock ran on in the background
    // would have ended by now.
    engine.runFrames(framesFor(2.0));
    EXPECT_TRUE(source.isPlaying()) << "held, not ended";
    ASSERT_EQ(recorder->plays("beep").size(), 1u);
    auto held = recorder->mixed(recorder->plays("beep")[0].voice);
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(held->paused);
    // The tolerance is a little more than one frame (about 0.0167 s), which leaves room for the
    // switch to take hold a frame early or late.
    EXPECT_NEAR(source.time(), 0.25, 0.02);

    engine.input().appLifecycle(AppLifecycle::DidEnterForeground);
    engine.runFrames(framesFor(0.5));
    EXPECT_TRUE(source.isPlaying());
    // Looking up the voice of the first play shows that the held voice itself went on, not a new
    // one started in its place.
    EXPECT_FALSE(recorder->mixed(recorder->plays("beep")[0].voice)->paused);
    EXPECT_NEAR(source.time(), 0.75, 0.02);
    // 0.25 s before the background, 0.5 s after it and now 0.3 s make 1.05 s, three frames past
    // the end of the 1 s clip.
    engine.runFrames(framesFor(0.3));
    EXPECT_FALSE(source.isPlaying()) << "the rest of the clip, then its end";
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilLoopIsTurnedOffThenFinishesItsPass) {
    AudioSource& engineHum = makeSource("Hum", toneClip("hum", 0.5));
    engineHum.setLoop(true);
    engineHum.play();
    engine.runFrames(framesFor(1.6));  // three and a fifth passes
    EXPECT_TRUE(engineHum.isPlaying());
    EXPECT_TRUE(recorder->stops().empty());
    // The position is counted within the current pass, not from the play: 1.6 - 3 * 0.5 = 0.1.
    EXPECT_NEAR(engineHum.time(), 0.1, 1e-9);

    engineHum.setLoop(false);
    // Turning loop off does not cut the pass short. At 0.1 s into a 0.5 s pass, 0.4 s or 24 frames
    // remain, so it still plays after 23 and ends on the next.
    engine.runFrames(framesFor(0.4) - 1);
    EXPECT_TRUE(engineHum.isPlaying());
    engine.runFrames(1);
    EXPECT_FALSE(engineHum.isPlaying());
    EXPECT_EQ(recorder->stops("hum").at(0).reason, StopReason::Ended);
}

TEST_F(AudioSourceTest, PlayOnAPlayingSourceRestartsItFromTheBeginning) {
    AudioSource& blast = makeSource("Blast", toneClip("blast", 0.5));
    blast.play();
    engine.runFrames(framesFor(0.3));
    EXPECT_NEAR(blast.time(), 0.3, 1e-9);

    blast.play();
    EXPECT_EQ(blast.time(), 0.0);
    // Play, Stop, Play: the old voice's stop is recorded before the new voice's play, and its
    // reason sets it apart from a stop that was asked for or a clip that ran out.
    ASSERT_EQ(recorder->events().size(), 3u);
    EXPECT_EQ(recorder->events()[1].kind, Kind::Stop);
    EXPECT_EQ(recorder->events()[1].reason, StopReason::Restarted);
    EXPECT_EQ(recorder->events()[2].kind, Kind::Play);
    // The new voice runs its whole length again.
    engine.runFrames(framesFor(0.5) - 1);
    EXPECT_TRUE(blast.isPlaying());
    engine.runFrames(1);
    EXPECT_FALSE(blast.isPlaying());
}

TEST_F(AudioSourceTest, AMutedSourcePlaysOnSilently) {
    AudioSource& music = makeSource("Music", toneClip("music", 0.5));
    music.setMute(true);
    music.play();
    engine.runFrames(1);
    VoiceId voice = recorder->plays("music").at(0).voice;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(recorder->mixed(voice)->gainLeft, 0.0f);
    EXPECT_EQ(recorder->mixed(voice)->gainRight, 0.0f);

    music.setMute(false);
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(recorder->mixed(voice)->gainLeft, 1.0f);
    EXPECT_FLOAT_EQ(recorder->mixed(voice)->gainRight, 1.0f);
    // Muting did not hold the clock: it ends at its length from the play.
    engine.runFrames(framesFor(0.5) - 2);
    // One muted frame, one unmuted and 28 more make the 30 frames of a 0.5 s clip.
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMasterVolumeScaleTheMixWithinZeroToOne) {
    // The gain is volume times master, with values out of range held at the nearest limit: 0.5 *
    // 0.5 gives 0.25, a volume of 1.7 counts as 1 and one of -0.3 as 0, and a master of 2 makes
    // nothing louder than 1.
    struct Case {
        float volume, master, gain;
    };
    // Long enough to outlast all the cases, which share one voice and take a frame each.
    AudioSource& source = makeSource("Speaker", toneClip("tone", 10.0));
    source.play();
    VoiceId voice = recorder->plays().at(0).voice;
    for (const Case& c : {Case{0.5f, 1.0f, 0.5f}, Case{0.5f, 0.5f, 0.25f}, Case{1.7f, 1.0f, 1.0f},
                          Case{-0.3f, 1.0f, 0.0f}, Case{1.0f, 2.0f, 1.0f}}) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + ", master " + std::to_string(c.master));
        source.setVolume(c.volume);
        audio->setMasterVolume(c.master);
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(recorder->mixed(voice)->gainLeft, c.gain);
        EXPECT_FLOAT_EQ(recorder->mixed(voice)->gainRight, c.gain);
    }
}

// Logarithmic gain is minDistance / distance, with the distance held between the two limits: 30 /
// 60 = 0.5, and from 500 on it stays at 30 / 500 = 0.06 and never reaches silence. Linear gain
// falls evenly from 1 at minDistance to 0 at maxDistance: (110 - 60) / (110 - 10) = 0.5.
struct DistanceCase {
    AudioRolloff rolloff;
    float minDistance, maxDistance, distance, gain;
};

TEST_F(AudioSourceTest, A3DSourceIsFullWithinMinDistanceAndFadesBeyond) {
    // The fade needs a listener to measure from; with none, a 3D source plays as 2D and every case
    // would give full gain.
    engine.world().createObject("Camera").addComponent<AudioListener>();
    AudioSource& source = makeSource("Shot", toneClip("fire", 10.0));
    source.setSpatialBlend(1.0f);
    source.play();
    VoiceId voice = recorder->plays().at(0).voice;
    using enum AudioRolloff;
    // The row with maximum 10 below minimum 30 covers limits in the wrong order: the fade then has
    // no room to begin, so the gain stays 1 even at 60.
    for (const DistanceCase& c : {
             DistanceCase{Logarithmic, 30, 500, 0, 1.0f},      DistanceCase{Logarithmic, 30, 500, 20, 1.0f},
             DistanceCase{Logarithmic, 30, 500, 30, 1.0f},     DistanceCase{Logarithmic, 30, 500, 60, 0.5f},
             DistanceCase{Logarithmic, 30, 500, 120, 0.25f},   DistanceCase{Logarithmic, 30, 500, 500, 0.06f},
             DistanceCase{Logarithmic, 30, 500, 2000, 0.06f},  DistanceCase{Logarithmic, 30, 10, 60, 1.0f},
             DistanceCase{Linear, 10, 110, 5, 1.0f},           DistanceCase{Linear, 10, 110, 60, 0.5f},
             DistanceCase{Linear, 10, 110, 110, 0.0f},         DistanceCase{Linear, 10, 110, 400, 0.0f},
         }) {
        SCOPED_TRACE((c.rolloff == Linear ? "linear" : "logarithmic") + std::string(" min ") +
                     std::to_string(c.minDistance) + " max " + std::to_string(c.maxDistance) + " at " +
                     std::to_string(c.distance));
        source.setRolloff(c.rolloff);
        source.setMinDistance(c.minDistance);
        source.setMaxDistance(c.maxDistance);
        // Straight ahead of the listener, so both ears hear it alike.
        source.transform().setPosition({0.0f, 0.0f, c.distance});
        engine.runFrames(1);
        EXPECT_NEAR(recorder->mixed(voice)->gainLeft, c.gain, 1e-5);
        EXPECT_NEAR(recorder->mixed(voice)->gainRight, c.gain, 1e-5);
    }
}

TEST_F(AudioSourceTest, PanAndBlendFollowTheLatestListener) {
    GameObject& firstEar = engine.world().createObject("FirstEar");
    firstEar.addComponent<AudioListener>();
    AudioSource& source = makeSource("Jet", toneClip("airstrike", 10.0));
    source.setMinDistance(30.0f);
    source.setSpatialBlend(1.0f);
    source.play();
    VoiceId voice = recorder->plays().at(0).voice;
    // Runs a frame first, so that the latest move or listener change has reached the mix, then
    // returns left and right. The voice must still be live, as the result of mixed is used
    // unchecked.
    auto gains = [&] {
        engine.runFrames(1);
        auto s = recorder->mixed(voice);
        return std::pair{s->gainLeft, s->gainRight};
    };
    const float root2 = std::numbers::sqrt2_v<float>;

    // Equal power: left² + right² is 2 wherever the source is (a centred
    // sound at its file's level on both sides), times the distance fade.
    struct Place {
        glm::vec3 at;
        float left, right;
        const char* where;
    };
    // The places 10 away lie within the minimum distance of 30, so they show the pan alone. The
    // last is 60 away, where the fade of 30 / 60 halves the left side's root 2. Overhead counts as
    // centred because it is neither left nor right.
    for (const Place& p : {Place{{10, 0, 0}, 0.0f, root2, "on the right"}, Place{{-10, 0, 0}, root2, 0.0f, "on the left"},
                           Place{{0, 0, 10}, 1.0f, 1.0f, "straight ahead"}, Place{{0, 10, 0}, 1.0f, 1.0f, "overhead"},
                           Place{{-60, 0, 0}, root2 / 2.0f, 0.0f, "on the left at twice the minimum distance"}}) {
        SCOPED_TRACE(p.where);
        source.transform().setPosition(p.at);
        auto [left, right] = gains();
        EXPECT_NEAR(left, p.left, 1e-5f);
        EXPECT_NEAR(right, p.right, 1e-5f);
    }
    // The gain straight ahead, so even the first step of 15 degrees has to raise the right side.
    float lastRight = 1.0f;
    for (float degrees : {15.0f, 30.0f, 45.0f, 60.0f, 75.0f}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees to the right");
        float a = glm::radians(degrees);
        // Moves on a circle of radius 10, inside the minimum distance, so only the direction
        // changes and no fade enters the sum of squares.
        source.transform().setPosition({10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a)});
        auto [left, right] = gains();
        EXPECT_NEAR(left * left + right * right, 2.0f, 1e-4f);
        EXPECT_GT(right, lastRight) << "louder on the right the further round it goes";
        lastRight = right;
    }

    // A second listener facing the other way takes over while enabled.
    source.transform().setPosition({10.0f, 0.0f, 0.0f});
    GameObject& turned = engine.world().createObject("TurnedEar");
    // Half a turn about the vertical axis puts +x on this listener's left, so the same source
    // swaps sides.
    turned.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    turned.addComponent<AudioListener>();
    auto [turnedLeft, turnedRight] = gains();
    EXPECT_NEAR(turnedLeft, root2, 1e-5f) << "heard on the left by the turned listener";
    EXPECT_NEAR(turnedRight, 0.0f, 1e-5f);
    turned.setActive(false);
    auto [backLeft, backRight] = gains();
    EXPECT_NEAR(backLeft, 0.0f, 1e-5f) << "back to the first listener";
    EXPECT_NEAR(backRight, root2, 1e-5f);

    // Half 3D at twice the minimum distance, ahead: halfway between full and half.
    source.setSpatialBlend(0.5f);
    source.transform().setPosition({0.0f, 0.0f, 60.0f});
    auto [left, right] = gains();
    // 0.5 * 1 for the 2D part plus 0.5 * (30 / 60) for the 3D part gives 0.75.
    EXPECT_FLOAT_EQ(left, 0.75f);
    EXPECT_FLOAT_EQ(right, 0.75f);

    // With no listener at all a 3D source plays as 2D.
    source.setSpatialBlend(1.0f);
    // With a listener this place would be hard left and faded to 30 / 200, so full gain on both
    // sides shows that neither pan nor fade is applied.
    source.transform().setPosition({-200.0f, 0.0f, 0.0f});
    firstEar.setActive(false);
    EXPECT_EQ(gains(), (std::pair{1.0f, 1.0f}));
}

TEST_F(AudioSourceTest, ASourceStopsWhenItsObjectGoesOrItIsDisabled) {
    enum class Way { DeactivateObject, DeactivateParent, DisableSource, DestroyObject, LoadScene };
    engine.registerScene("Empty", [](Engine&) {});
    for (Way way : {Way::DeactivateObject, Way::DeactivateParent, Way::DisableSource, Way::DestroyObject,
                    Way::LoadScene}) {
        SCOPED_TRACE(static_cast<int>(way));
        recorder->clear();
        GameObject& parent = engine.world().createObject("Ship");
        Ref<GameObject> ship(&parent);
        AudioSource& source = makeSource("Gun", toneClip("machinegun", 1.0));
        // A looping clip has no end of its own, so the stop seen below can only come from the way
        // under test.
        source.setLoop(true);
        source.transform().setParent(&parent.transform());
        source.play();
        engine.runFrames(2);
        Ref<AudioSource> ref(&source);

        switch (way) {
            case Way::DeactivateObject: source.gameObject().setActive(false); break;
            case Way::DeactivateParent: parent.setActive(false); break;
            case Way::DisableSource: source.setEnabled(false); break;
            case Way::DestroyObject: engine.world().destroy(source.gameObject()); break;
            case Way::LoadScene: engine.loadScene("Empty"); break;
        }
        engine.runFrames(1);
        // Destroying the object or loading a scene can take the source away, so it is reached
        // through the Ref, tested first, and no longer through the plain reference.
        if (ref) {
            EXPECT_FALSE(ref->isPlaying());
        }
        ASSERT_EQ(recorder->stops("machinegun").size(), 1u);
        // All five ways report the same reason, so a stop event does not tell a disabled source
        // from a destroyed one.
        EXPECT_EQ(recorder->stops("machinegun")[0].reason, StopReason::Disabled);
        EXPECT_EQ(audio->voiceCount(), 0u);
        // A scene load has freed the ship already.
        if (ship) engine.world().destroy(*ship);
        engine.runFrames(1);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceComesToLife) {
    AudioSource* withFlag = nullptr;
    {
        // Objects made while this scope is open come to life when it closes. That leaves time to
        // set playOnAwake after the component has been added.
        auto scope = engine.world().construct();
        withFlag = &makeSource("Background", toneClip("music_level", 4.0));
        withFlag->setPlayOnAwake(true);
        withFlag->setLoop(true);
        makeSource("Quiet", toneClip("click", 0.1));  // playOnAwake is off unless asked for
    }
    EXPECT_TRUE(withFlag->isPlaying());
    EXPECT_EQ(recorder->plays().size(), 1u);
    EXPECT_EQ(recorder->plays()[0].clip, "music_level");

    // Coming back to life counts as waking again: the clip starts anew with a second play event,
    // without a call to play.
    withFlag->gameObject().setActive(false);
    withFlag->gameObject().setActive(true);
    EXPECT_TRUE(withFlag->isPlaying());
    EXPECT_EQ(recorder->playCount("music_level"), 2u);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& dive = makeSource("Sub", toneClip("dive", 0.5));
    dive.play();
    engine.runFrames(framesFor(0.2));
    dive.pause();
    VoiceId voice = recorder->plays().at(0).voice;
    engine.runFrames(framesFor(1.0));
    // A paused source does not count as playing, unlike one held in the background, which still
    // does.
    EXPECT_FALSE(dive.isPlaying());
    EXPECT_TRUE(dive.isPaused());
    EXPECT_TRUE(recorder->mixed(voice)->paused);
    EXPECT_NEAR(dive.time(), 0.2, 1e-9);

    dive.unPause();
    EXPECT_TRUE(dive.isPlaying());
    // 0.2 s of the 0.5 s had played, so 18 frames remain, however long the pause was.
    engine.runFrames(framesFor(0.3) - 1);
    EXPECT_TRUE(dive.isPlaying());
    engine.runFrames(1);
    EXPECT_FALSE(dive.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEndOnTheirOwnAndStopWithTheSource) {
    AudioSource& ship = makeSource("Ship", toneClip("hum", 1.0));
    ship.setLoop(true);
    ship.setVolume(0.8f);
    ship.play();
    auto blast = toneClip("blast", 0.2);
    ship.playOneShot(blast, 0.5f);
    engine.runFrames(framesFor(0.1));
    ship.playOneShot(blast);
    EXPECT_EQ(audio->voiceCount(), 3u);
    EXPECT_EQ(ship.clip()->name(), "hum");
    auto blasts = recorder->plays("blast");
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_TRUE(blasts[0].oneShot);
    EXPECT_FALSE(blasts[0].loop);
    // A one-shot's volume is the source's volume times its own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(blasts[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(recorder->mixed(blasts[0].voice)->gainLeft, 0.4f);

    // The one-shots run out one after the other; the looping clip plays on.
    engine.runFrames(framesFor(0.1));
    // The first one-shot began 0.1 s before the second and has now had its 0.2 s; the second and
    // the hum remain.
    EXPECT_EQ(audio->voiceCount(), 2u);
    engine.runFrames(framesFor(0.1));
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_TRUE(ship.isPlaying());

    ship.playOneShot(blast);
    // Stopping the source also ends the one-shot just started, so no voice is left.
    ship.stop();
    EXPECT_FALSE(ship.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& music = makeSource("Music", toneClip("music_menu", 4.0));
    music.play();
    music.setClip(toneClip("music_garage", 4.0));
    // Setting a clip does not start it; the new one is heard only after another play.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(recorder->stops("music_menu").at(0).reason, StopReason::Requested);
    music.play();
    EXPECT_EQ(recorder->plays().back().clip, "music_garage");
}

// Uses a bare engine instead of the fixture, so no audio system is registered.
TEST(AudioSourceWithoutSystemTest, PlayWarnsOnceAndNothingPlays) {
    Engine engine;
    testing_support::LogCapture log;
    auto& source = engine.world().createObject("Radio").addComponent<AudioSource>();
    source.play();
    EXPECT_TRUE(log->contains(LogLevel::Warning, "AudioSource on 'Radio' has no clip to play"));

    source.setClip(toneClip("tick", 0.1));
    source.play();
    source.play();
    EXPECT_FALSE(source.isPlaying());
    // Two plays with a clip set give a single warning, so a source played every frame does not
    // flood the log.
    EXPECT_EQ(log->count("no audio system is running"), 1u);
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceWarnsAndPlaysNothing) {
    testing_support::LogCapture log;
    AudioSource& source = makeSource("Hidden", toneClip("tick", 0.1));
    source.gameObject().setActive(false);
    source.play();
    source.playOneShot(source.clip());
    // This warning is given for each refused call, once for play and once for playOneShot.
    EXPECT_EQ(log->count("AudioSource on 'Hidden' cannot play 'tick': the source is disabled or its object inactive"),
              2u);
    EXPECT_TRUE(recorder->events().empty());
}

}  // namespace
}  // namespace engine::test
