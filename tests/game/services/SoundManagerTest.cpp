#include <gtest/gtest.h>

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
    engine::HeadlessAudioBackend& recorder = *audio.headless();
    SoundManager* sound = nullptr;

    engine::AudioSource& source(engine::GameObject& root, const char* name, const char* clip, bool loop = false) {
        auto& o = engine.world().createObject(name, &root.transform());
        auto& s = o.addComponent<engine::AudioSource>();
        s.setClip(audio.clips().get(clip));
        s.setLoop(loop);
        s.setPlayOnAwake(false);
        return s;
    }

    void build() {
        engine.addModule(audio);
        auto scope = engine.world().construct();
        auto& root = engine.world().createObject(SceneNames::Object::SoundManager);
        sound = &root.addComponent<SoundManager>();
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
        sound->SoundOnImg = std::make_shared<engine::Sprite>();
        sound->SoundOffImg = std::make_shared<engine::Sprite>();
    }
    engine::Image* buttonImage = nullptr;
};

TEST_F(SoundManagerFixture, TheSwitchStoredAsTwoSilencesEveryPlayAndMutesTheMusic) {
    engine.settings().setInt(StoredKeys::Sound, 2);
    build();
    EXPECT_FALSE(sound->buttonShowsOn());
    EXPECT_EQ(buttonImage->sprite, sound->SoundOffImg);
    sound->BackGroundSource->play();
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
    EXPECT_EQ(engine.settings().getInt(StoredKeys::Sound, 1), 0);
    EXPECT_FALSE(sound->BackGroundSource->isPlaying());
    EXPECT_FALSE(sound->buttonShowsOn());
    sound->SoundBtnClick();
    EXPECT_EQ(engine.settings().getInt(StoredKeys::Sound), 1);
    EXPECT_TRUE(sound->BackGroundSource->isPlaying());
    EXPECT_EQ(recorder.playCount("music_menu"), 2u);
}

TEST_F(SoundManagerFixture, GuardedSoundsKeepOneLoopAndSingleShotsRestart) {
    build();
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
    sound->playBlastSound();
    EXPECT_EQ(recorder.playCount("blast"), 2u);
}

TEST_F(SoundManagerFixture, ImpactRoutinesStartedByNameEachPlayOnceAfterTheirWait) {
    build();
    sound->startCoroutine("playImpactSound", engine::Arg(0.7f));
    sound->startCoroutine("playImpactSound", engine::Arg(1.3f));
    engine.runFrames(120);
    auto plays = recorder.plays("impact");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[1].gameTime - plays[0].gameTime, 0.6, 1.0 / 60.0 + 1e-6);
}

}  // namespace
