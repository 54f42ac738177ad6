/*
 * Flies a templated missile through a real engine and physics world and checks its single push,
 * its five-second life and what a strike does. The fixture makes one lasting body and one particle
 * effect and points each missile copy at them, so a hit leaves traces on objects that outlive the
 * missile. Gravity is zero, so velocity comes from the attack or a collision. Tests hold the
 * missile through engine::Ref, which reads false once the object is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/player/Attack.h"

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// A missile template as content would build it: a body on its root, the
// Attack component pushing it, a collider, and a particle effect on a child.
class AttackFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::RigidBody* knocked = nullptr;
    engine::ParticleSystem* burst = nullptr;

    void SetUp() override {
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
        {
            auto scope = engine.world().construct();
            auto& o = engine.world().createObject("Debris");
            // Far above the line of flight, so the debris is moved by the attack itself and not by
            // touching the missile.
            o.transform().setPosition({0, 50, 0});
            knocked = &o.addComponent<engine::RigidBody>();
            knocked->setUseGravity(false);
            burst = &engine.world().createObject("Flash").addComponent<engine::ParticleSystem>();
            // Off at the start, so a playing effect means a missile set it off.
            burst->playOnAwake = false;
        }
        engine.templates().add("Missile", [this](engine::GameObject& root) {
            auto& body = root.addComponent<engine::RigidBody>();
            body.setUseGravity(false);
            body.setMass(1.0f);
            root.addComponent<engine::SphereCollider>(0.2f);
            auto& attack = root.addComponent<Attack>();
            attack.MissileBody = &body;
            attack.something = knocked;
            attack.effect = burst;
        });
    }
    engine::GameObject& launch(const glm::vec3& at, const glm::vec3& euler) {
        engine.tick();
        engine::GameObject* m = engine.instantiate("Missile", at, glm::quat(glm::radians(euler)));
        return *m;
    }
    void obstacle(const char* name, const glm::vec3& at) {
        auto scope = engine.world().construct();
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
    }
};

TEST_F(AttackFixture, ItIsPushedOnceAlongItsForwardAxisAndGoesFiveSecondsLaterUntouched) {
    engine::Ref<engine::GameObject> m = &launch({0, 0, 0}, {0, 90, 0});
    EXPECT_EQ(m->getComponent<Attack>()->Missile.get(), m.get());
    engine.runFrames(3);
    const glm::vec3 v = m->getComponent<engine::RigidBody>()->velocity();
    // 80000 N × (1/60) s held for one 0.02 s step on 1 kg.
    EXPECT_TRUE(near(v, glm::vec3(80000.0f / 60.0f * 0.02f, 0, 0), 0.05f)) << v.x << " " << v.y << " " << v.z;
    engine.runFrames(60);
    EXPECT_TRUE(near(m->getComponent<engine::RigidBody>()->velocity(), v, 0.05f)) << "one push, then it coasts";
    // 3 + 60 + 234 = 297 frames, or 4.95 s after launch; the 6 that follow reach 5.05 s, so the
    // removal must fall between the two checks.
    engine.runFrames(60 * 4 - 6);
    EXPECT_TRUE(m);
    engine.runFrames(6);
    EXPECT_FALSE(m) << "gone 5 s after launch";
}

TEST_F(AttackFixture, StrikingSomethingKnocksItAndPlaysTheEffectAnyStrikeRemovesTheMissile) {
    // Rock goes first: a strike on Something leaves the debris moving, which would spoil the check
    // that a rock leaves it still.
    for (const char* name : {"Rock", SceneNames::Object::Something}) {
        SCOPED_TRACE(name);
        obstacle(name, {3, 0, 0});
        engine::Ref<engine::GameObject> m = &launch({0, 0, 0}, {0, 90, 0});
        // Under 2 m at about 26.7 m/s takes a few frames, so half a second is ample yet far short
        // of the five-second removal.
        engine.runFrames(30);
        EXPECT_FALSE(m) << "removed on striking";
        const bool isSomething = std::string(name) == SceneNames::Object::Something;
        EXPECT_EQ(burst->isPlaying(), isSomething);
        // One 1/60 s frame may pass without a 0.02 s physics step, but two cannot, so a push has
        // become velocity by now.
        engine.runFrames(2);
        EXPECT_EQ(knocked->velocity().x > 0.0f, isSomething);
        engine.world().destroy(*engine.world().find(name));
    }
}

}  // namespace
