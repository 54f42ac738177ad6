/*
 * Flies one projectile from a template, first through empty space to measure its speed and
 * direction, then into a rock to see it removed. The rock is added only after the first leg, so
 * nothing can disturb that measurement.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/player/NewProjectile.h"

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// A plain projectile's template: a small sphere on a body without gravity.
class PlainProjectileFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;

    void SetUp() override {
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
        engine.templates().add("Plain", [](engine::GameObject& root) {
            root.addComponent<engine::RigidBody>().setUseGravity(false);
            root.addComponent<engine::SphereCollider>(0.2f);
            // 6 m/s is 0.1 m a frame, which makes the frame counts below easy to turn into
            // distances.
            root.addComponent<NewProjectile>().speed = 6.0f;
        });
    }
};

TEST_F(PlainProjectileFixture, APlainProjectileTravelsBackwardsUntilItTouchesAnything) {
    engine.tick();
    // Yawed 90°: its forward axis is +x, so it travels along −x, away from the submarine.
    engine::Ref<engine::GameObject> p = engine.instantiate("Plain", {0, 0, 0}, glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    engine.runFrames(60);
    ASSERT_TRUE(p);
    EXPECT_TRUE(near(p->transform().position(), {-6, 0, 0}, 0.01f));
    {
        auto scope = engine.world().construct();
        auto& rock = engine.world().createObject("Rock");
        rock.transform().setPosition({-9, 0, 0});
        rock.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
    }
    // Ten frames bring the centre to x = -7 and the sphere's edge to -7.2, while the rock's near
    // face is at -8.
    engine.runFrames(10);
    EXPECT_TRUE(p) << "1 m on, short of the rock";
    // Contact comes with the centre at -7.8, 18 frames after the rock appeared; these 20 make 30
    // in all.
    engine.runFrames(20);
    EXPECT_FALSE(p) << "removed on touching the rock";
}

}  // namespace
