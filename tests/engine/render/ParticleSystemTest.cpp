#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

namespace {

using engine::ParticleSystem;

struct ParticleFixture : ::testing::Test {
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& object = engine.world().createObject("Blast");
    ParticleSystem& fx = object.addComponent<ParticleSystem>();
};

TEST_F(ParticleFixture, EmitsWhilePlayingAndStopsOnStop) {
    fx.rateOverTime = 30;
    fx.startLifetime = 10;
    engine.runFrames(60);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_NEAR(fx.particleCount(), 30, 1);
    fx.stop();
    engine.runFrames(30);
    EXPECT_NEAR(fx.particleCount(), 30, 1) << "stopping ends emission, not the particles in flight";
    fx.stop(true);
    EXPECT_EQ(fx.particleCount(), 0);
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleFixture, ParticlesFlyFallAndDieOfAge) {
    fx.rateOverTime = 0;
    fx.burstCount = 1;
    fx.coneAngle = 0;
    fx.shapeRadius = 0;
    fx.startSpeed = 3;
    fx.gravityModifier = 1;
    fx.startLifetime = 0.5f;
    fx.looping = false;
    fx.duration = 5;
    fx.stop(true);  // only the particle emitted by hand
    fx.emit(1);
    fx.simulate(0.25f);
    engine::ParticleQuads quads;
    fx.appendQuads(glm::quat(1, 0, 0, 0), glm::vec3(0, 0, -10), quads);
    ASSERT_EQ(quads.positions.size(), 4u);
    // Straight up at 3 m/s, gravity adding 9.81 x 0.25 m/s down in one step.
    EXPECT_NEAR(0.5f * (quads.positions[0].y + quads.positions[2].y), (3.0f - 9.81f * 0.25f) * 0.25f, 1e-4f);
    fx.simulate(0.3f);
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleFixture, AFinishedEffectRemovesItsObjectOnceItsLastParticleDies) {
    object.setActive(false);
    fx.looping = false;
    fx.duration = 0.5f;
    fx.rateOverTime = 20;
    fx.startLifetime = 0.5f;
    fx.stopAction = engine::ParticleStopAction::Destroy;
    object.setActive(true);  // plays on enable
    engine::Ref<engine::GameObject> ref(&object);
    engine.runFrames(40);  // emission ends at 0.5 s
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(ref.get());
    engine.runFrames(40);  // the last particles die by 1.0 s
    EXPECT_FALSE(ref.get());
}

TEST_F(ParticleFixture, AnEffectStoppedEmptyIsRemovedAtOnce) {
    fx.stopAction = engine::ParticleStopAction::Disable;
    fx.rateOverTime = 0;
    engine.runFrames(2);
    fx.stop();
    engine.runFrames(1);
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
