#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/player/ProjectileMissile.h"

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// The submarine (tagged "Player", a box on a kinematic body) and an aimed
// projectile's template: a small trigger sphere on a kinematic body.
class ProjectileFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::GameObject* submarine = nullptr;

    void SetUp() override {
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
        auto scope = engine.world().construct();
        submarine = &engine.world().createObject("Submarine1");
        submarine->setTag(SceneNames::Tag::Player);
        submarine->transform().setPosition({10, 20, 30});
        submarine->addComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
        submarine->addComponent<engine::RigidBody>().setKinematic(true);
        engine.templates().add("Aimed", [](engine::GameObject& root) {
            root.addComponent<engine::RigidBody>().setKinematic(true);
            root.addComponent<engine::SphereCollider>(0.2f).setTrigger(true);
            root.addComponent<ProjectileMissile>().speed = 10.0f;
        });
    }
};

TEST_F(ProjectileFixture, AnAimedProjectileFliesToWhereTheSubmarineWasAndGoesThere) {
    engine.tick();
    engine::Ref<engine::GameObject> p = engine.instantiate("Aimed", {10, 0, 30});
    auto* aimed = p->getComponent<ProjectileMissile>();
    EXPECT_TRUE(near(aimed->Target, {10, 20, 30}));
    EXPECT_EQ(aimed->player.get(), submarine);
    // The submarine moves off; the projectile keeps to the old point, out of its reach.
    submarine->transform().setPosition({60, 20, 30});
    engine.runFrames(60);
    ASSERT_TRUE(p);
    EXPECT_TRUE(near(p->transform().position(), {10, 10, 30}, 0.01f)) << "10 m/s for 1 s, straight at the point";
    engine.runFrames(59);
    EXPECT_TRUE(p) << "not there yet";
    engine.runFrames(2);
    EXPECT_FALSE(p) << "removed on reaching the point, never past it";

    // Only x and y are compared: one level with its point, however far off, goes at once.
    engine::Ref<engine::GameObject> level = engine.instantiate("Aimed", {60, 20, -50});
    engine.tick();
    EXPECT_FALSE(level);
}

TEST_F(ProjectileFixture, AnAimedProjectileGoesWhenTheSubmarineEntersItsTrigger) {
    engine.tick();
    engine::Ref<engine::GameObject> p = engine.instantiate("Aimed", {10, 10, 30});
    engine.runFrames(20);  // 3.3 m along: still short of the submarine's box
    ASSERT_TRUE(p);
    submarine->transform().setPosition({10, 14, 30});
    engine.runFrames(3);
    EXPECT_FALSE(p);
}

}  // namespace
