// The game's effects as a player sees them: a hit boat's smoke rises, a wake
// is laid only by a boat sailing on the surface, and a gun's flash is gone in
// an instant and takes its object with it.

#include <gtest/gtest.h>

#include "content/common/EffectLooks.h"
#include "content/common/SurfaceWake.h"
#include "content/templates/LevelTemplates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/player/SubmarineMovement.h"

namespace {

// Physics and the game's templates on a bare engine, with no level: each test creates the objects
// it needs itself.
struct Effects : ::testing::Test {
    engine::PhysicsWorld physics;
    engine::Engine engine;  // 1/60 s frames
    Effects() {
        engine.addModule(physics);
        content::registerLevelTemplates(engine.templates());
    }
    // Runs before the members are destroyed, so the module is taken out while both it and the
    // engine still exist.
    ~Effects() override { engine.removeModule(physics); }
};

TEST_F(Effects, AHitBoatsSmokeRisesFromItsTower) {
    engine::GameObject* sub = engine.instantiate("Submarine1", {0, 10, 0});
    ASSERT_TRUE(sub);
    engine::ParticleSystem* smoke = nullptr;
    // The true includes parts that are switched off, as the smoke is until a hit. It is recognised
    // by its parent's name, because the boat may carry other particle systems.
    for (auto* ps : sub->getComponentsInChildren<engine::ParticleSystem>(true))
        if (ps->transform().parent() && ps->transform().parent()->gameObject().name() == "Smoke") smoke = ps;
    ASSERT_TRUE(smoke);
    engine.runFrames(1);
    smoke->transform().parent()->gameObject().setActive(true);  // as a mine's hit switches it on
    engine.runFor(2.0);
    ASSERT_GT(smoke->particleCount(), 5);
    glm::vec3 centre;
    float radius;
    smoke->worldBounds(centre, radius);
    const glm::vec3 from = smoke->transform().position();
    EXPECT_GT(centre.y - from.y, 0.6f) << "up into the sky";
    // Sideways drift must stay under half the rise: for a centre 2 m up, less than 1 m off to the
    // side.
    EXPECT_LT(glm::length(glm::vec2(centre.x - from.x, centre.z - from.z)), 0.5f * (centre.y - from.y))
        << "not blown along the hull";
}

TEST_F(Effects, AWakeIsLaidOnTheWaterOnlyBySailingOnTheSurface) {
    const float water = SubmarineMovement::kSurfaceHeight;
    engine::GameObject& hull = engine.world().createObject("Hull");
    hull.transform().setPosition({0, water, 0});
    engine::ParticleSystem& foam = content::looks::foam(hull);
    foam.gameObject().transform().setLocalPosition({0, -0.5f, -4});
    foam.gameObject().addComponent<content::SurfaceWake>().waterLevel = water;
    // A fixed seed makes the particles the same on each run, so the counts below are repeatable.
    foam.seed = 3;
    // Moves the hull along z in 60 equal steps, one a frame, so a call lasts one second. Steps are
    // reckoned from the start position and do not build up rounding error; the height changes at
    // once in the first step.
    auto sail = [&](float metres, float height) {
        const glm::vec3 start = hull.transform().position();
        for (int i = 1; i <= 60; ++i) {
            hull.transform().setPosition({0, height, start.z + metres * static_cast<float>(i) / 60.0f});
            engine.runFrames(1);
        }
    };
    sail(0.0f, water);
    EXPECT_EQ(foam.particleCount(), 0) << "at rest on the surface";
    sail(10.0f, water);
    const int laid = foam.particleCount();
    // Ten metres at 1.6 a metre make about 16; the bound of 12 leaves room for the start.
    EXPECT_GE(laid, 12) << "about 1.6 a metre over ten metres";
    glm::vec3 centre;
    float radius;
    foam.worldBounds(centre, radius);
    EXPECT_NEAR(centre.y, water + 0.06f, 0.01f) << "on the water, though the emitter sits half a metre down";
    sail(10.0f, water - 8.0f);
    EXPECT_LE(foam.particleCount(), laid + 1) << "a dived boat leaves none (but in the frame it goes under)";
    // Back up and under way again, it lays foam for what it sails, not for the way it came below.
    engine.runFor(6.0);
    // Six seconds at rest let the old foam die out, so the next count holds only new particles.
    EXPECT_EQ(foam.particleCount(), 0);
    sail(1.0f, water);
    // One metre should lay about 2. Had the ten metres sailed below been counted too, there would
    // be some 17.
    EXPECT_LE(foam.particleCount(), 3);
}

TEST_F(Effects, AGunFlashIsGoneInAnInstantWithItsObject) {
    engine::GameObject* flash = engine.instantiate("MuzzleFlash", {0, 30, 0});
    ASSERT_TRUE(flash);
    // The flash destroys itself, so its end is read through a Ref; the plain pointer is used only
    // while the object still exists.
    engine::Ref<engine::GameObject> ref(flash);
    engine.runFrames(2);
    int live = 0;
    for (auto* ps : flash->getComponentsInChildren<engine::ParticleSystem>()) live += ps->particleCount();
    EXPECT_GT(live, 5);
    ASSERT_FALSE(flash->getComponentsInChildren<engine::Light>().empty()) << "it lights what is round it";
    // The particles must be gone by about 0.28 s, while the object itself has until about 0.58 s
    // to be removed.
    engine.runFor(0.25);
    live = 0;
    for (auto* ps : flash->getComponentsInChildren<engine::ParticleSystem>()) live += ps->particleCount();
    EXPECT_EQ(live, 0) << "a flash, not a lingering puff";
    engine.runFor(0.3);
    EXPECT_FALSE(ref.get());
}

}  // namespace
