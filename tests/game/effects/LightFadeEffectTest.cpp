/*
 * Tests LightFadeEffect, which dims a light to nothing over 0.2 s, removes the light component and
 * leaves its object in place. It also mutes or unmutes the object's sound from the stored sound
 * setting, and logs a message when there is no light.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/render/Light.h"
#include "engine/runtime/Engine.h"
#include "game/core/StoredKeys.h"
#include "game/effects/LightFadeEffect.h"
#include "tests/engine/core/Recorder.h"

namespace {

TEST(LightFadeEffect, FadesTheFlashOutAndRemovesTheLight) {
    engine::Engine engine;
    auto& flash = engine.world().createObject("Blast(Clone)");
    auto& light = flash.addComponent<engine::Light>();
    light.intensity = 3.0f;
    flash.addComponent<LightFadeEffect>();
    // The light is destroyed during the test, so it is watched through a Ref that turns empty; the
    // plain reference would dangle.
    engine::Ref<engine::Light> ref(&light);
    engine.runFrames(7);  // seven frames of 1/60 s: 7/12 of the 0.2 s life
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->intensity, 3.0f * (1.0f - 7.0f / 12.0f), 0.01f);
    // Fifteen frames in all make 0.25 s, past the 0.2 s life.
    engine.runFrames(8);
    EXPECT_FALSE(ref) << "removed once dark";
    EXPECT_TRUE(flash.activeSelf()) << "the effect itself stays";
}

TEST(LightFadeEffect, FollowsTheSoundSwitchAndSaysWhenThereIsNoLight) {
    engine::AudioSystem audio(std::make_unique<engine::HeadlessAudioBackend>());
    engine::Engine engine;
    testing_support::LogCapture log;
    auto& effect = engine.world().createObject("Sparks");
    auto& sound = effect.addComponent<engine::AudioSource>();
    effect.addComponent<LightFadeEffect>();
    engine.settings().setInt(StoredKeys::Sound, 0);
    engine.runFrames(2);
    EXPECT_TRUE(sound.mute());
    // Switching back while the effect runs shows that the setting is followed from frame to frame,
    // not read just once.
    engine.settings().setInt(StoredKeys::Sound, 1);
    engine.tick();
    EXPECT_FALSE(sound.mute());
    EXPECT_TRUE(log->contains("No light object found on Sparks"));
}

}  // namespace
