/*
 * Checks how a small-gun bullet behaves in a running physics world: what it sets up when made, how
 * long it lives and what it does to the thing it hits. The fixture names two layers, plugs a
 * physics module into an engine and builds bullets and box targets; a test then advances frames
 * and looks at the outcome. Removal is seen through a Ref that turns false once the bullet is
 * gone, damage through a recorder on the target. Layer names are shared state, so they are set
 * before a test and put back after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/player/smallGunBullet.h"

namespace {

// An enemy's damage entry, answering by name as ships and emplacements do.
class DamageRecorder : public engine::Component {
public:
    // Each call adds an entry, so comparing the whole list also catches a second hit from one
    // bullet.
    std::vector<std::string> words;
    void enemyHelathBar(std::string word) { words.push_back(std::move(word)); }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::of<DamageRecorder>().method("enemyHelathBar", &DamageRecorder::enemyHelathBar);
        return table;
    }
};

// No gravity; layer 8 is "Bullet" and 9 "TankCollider".
class BulletFixture : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: the engine is handed this
    // module in SetUp.
    engine::PhysicsWorld physics;
    engine::Engine engine;

    void SetUp() override {
        engine::Layers::define(8, SceneNames::Layer::Bullet);
        engine::Layers::define(9, SceneNames::Layer::TankCollider);
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
    }
    void TearDown() override { engine::Layers::resetToEngineLayers(); }

    // A bullet at the origin flying along +x at `speed`, on `layer`.
    engine::GameObject& bullet(float speed, int layer) {
        engine::GameObject* o = nullptr;
        {
            auto scope = engine.world().construct();
            o = &engine.world().createObject("Bullet");
            o->setLayer(layer);
            auto& body = o->addComponent<engine::RigidBody>();
            body.setUseGravity(false);
            body.setMass(0.1f);
            o->addComponent<engine::SphereCollider>(0.1f);
            o->addComponent<smallGunBullet>();
        }
        // Pushed after the scope has closed, when the bullet is complete. VelocityChange ignores
        // mass, so the 0.1 set above does not alter the speed.
        o->getComponent<engine::RigidBody>()->addForce({speed, 0, 0}, engine::ForceMode::VelocityChange);
        return *o;
    }
    engine::GameObject& block(const glm::vec3& position, const char* tag, int layer) {
        auto scope = engine.world().construct();
        auto& o = engine.world().createObject("Target");
        o.transform().setPosition(position);
        o.setTag(tag);
        o.setLayer(layer);
        o.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
        return o;
    }
};

TEST_F(BulletFixture, WhenMadeItSweepsItsMotionAndKeepsClearOfTheHullLayer) {
    engine::GameObject& b = bullet(0, 8);
    auto* body = b.getComponent<engine::RigidBody>();
    EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(body->interpolation(), engine::RigidBodyInterpolation::Interpolate);
    // Nothing in the fixture switches this pair off, so making the bullet did it; layer 0 shows
    // that other collisions stay on.
    EXPECT_FALSE(physics.layersCollide(8, 9));
    EXPECT_TRUE(physics.layersCollide(8, 0));
}

TEST_F(BulletFixture, AStrayBulletIsRemovedAfterItsLifeTimeOfGameTime) {
    engine::Ref<engine::GameObject> b = &bullet(0, 8);
    engine.runFrames(297);  // 4.95 s
    EXPECT_TRUE(b);
    engine.time().setTimeScale(0.0f);
    // At 60 frames a second these two seconds would bring the age to 6.95 s, past the limit, if
    // paused frames counted.
    engine.runFrames(120);
    EXPECT_TRUE(b) << "a paused game does not age its bullets";
    engine.time().setTimeScale(1.0f);
    engine.runFrames(6);
    EXPECT_FALSE(b) << "gone by 5.05 s of game time";
}

// Damage and removal are separate outcomes: a ship's hull is hurt yet the bullet stays, while a
// wall takes no damage and still removes it.
struct StrikeCase {
    const char* name;
    const char* tag;
    int targetLayer;  // 9 is "TankCollider"
    bool damaged;
    bool removed;
};

class BulletStrike : public BulletFixture, public ::testing::WithParamInterface<StrikeCase> {};

// The bullet flies off the "Bullet" layer here, as a hull on "TankCollider"
// is only reached that way; on it the pair never touches.
TEST_P(BulletStrike, DealsSmallGunDamageToEnemiesAndIsRemovedOffTheHullLayer) {
    const StrikeCase& c = GetParam();
    engine::GameObject& target = block({4, 0, 0}, c.tag, c.targetLayer);
    auto& damage = target.addComponent<DamageRecorder>();
    engine::Ref<engine::GameObject> b = &bullet(60, 0);
    // Ten frames are a sixth of a second, about 10 units at speed 60, enough to reach the box
    // centred 4 units away.
    engine.runFrames(10);
    EXPECT_EQ(damage.words, c.damaged ? std::vector<std::string>{"smallGun"} : std::vector<std::string>{});
    EXPECT_EQ(!b, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletStrike,
                         ::testing::Values(StrikeCase{"Ship", SceneNames::Tag::Enemy, 0, true, true},
                                           StrikeCase{"Emplacement", SceneNames::Tag::StandingEnemy, 0, true, true},
                                           StrikeCase{"ShipHull", SceneNames::Tag::Enemy, 9, true, false},
                                           StrikeCase{"Wall", "Untagged", 0, false, true},
                                           StrikeCase{"UntaggedHull", "Untagged", 9, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
