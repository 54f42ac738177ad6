// What the briefs promise of the levels' actors, played with a hull that
// carries the boat's "Capsule" name: in Sentry Narrows the line under each
// sentry raises the gun tower further on, in Deep Patrol a ship in the lane
// beyond each bend, and in Wolf Pack the
// enemy submarine that closes the west channel burns when brushed and is
// gone five seconds after the hull backs away, leaving the channel open; in
// The Last Run the sentry's line starts the harbour gate swinging while the
// boat is still far off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/blocks/Gate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

// A kinematic sphere named as the boat's sensor, moved where a test puts it.
engine::GameObject& capsuleHull(engine::World& world, glm::vec3 at) {
    engine::GameObject& hull = world.createObject(SceneNames::Object::Capsule);
    hull.setTag(SceneNames::Tag::Player);
    hull.transform().setPosition(at);
    hull.addComponent<engine::SphereCollider>(1.8f);
    auto& body = hull.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    return hull;
}

bool activeInWorld(engine::World& world, const std::string& name) {
    const engine::GameObject* o = world.find(name);
    return o && o->activeInHierarchy();
}

// A level whose sentries raise enemies: each line the boat crosses under a
// sentry, in the order the route meets them, and what it raises.
struct SentryLines {
    int level;
    std::vector<glm::vec3> before, after;  // a point short of each line, and one just over it
    std::vector<std::string> raised;
};

TEST(LevelActorRoles, EachSentrysLineRaisesWhatItsBriefSaysWhenTheBoatCrossesIt) {
    const SentryLines cases[] = {
        // Sentry Narrows: the towers up the canyon.
        {12,
         {{0, 20, -78}, {0, 20, -33}, {0, 20, 57}},
         {{0, 20, -71}, {0, 20, -26}, {0, 20, 64}},
         {"GunTower1", "GunTower2", "GunTower3"}},
        // Deep Patrol: a ship in the lane beyond each bend.
        {19, {{-40, 12, 52}, {0, 12, -12}}, {{-40, 12, 59}, {0, 12, -19}}, {"PatrolBoat2", "Destroyer2"}},
    };
    for (const SentryLines& c : cases) {
        SCOPED_TRACE("Level" + std::to_string(c.level));
        OpenedLevel level(c.level);
        engine::World& world = level.world();
        level.engine.tick();
        for (const std::string& name : c.raised) EXPECT_FALSE(activeInWorld(world, name)) << name << " is down at the start";
        engine::GameObject& hull = capsuleHull(world, c.before.front());
        for (size_t i = 0; i < c.raised.size(); ++i) {
            hull.transform().setPosition(c.before[i]);
            level.engine.runFor(0.2);
            EXPECT_FALSE(activeInWorld(world, c.raised[i])) << c.raised[i] << " before its line";
            hull.transform().setPosition(c.after[i]);
            level.engine.runFor(0.2);
            EXPECT_TRUE(activeInWorld(world, c.raised[i])) << c.raised[i] << " once the boat crossed its line";
            for (size_t j = i + 1; j < c.raised.size(); ++j) EXPECT_FALSE(activeInWorld(world, c.raised[j])) << c.raised[j];
        }
    }
}

TEST(LevelActorRoles, TheChargePlantedOnWolfPacksWaitingSubmarineOpensTheWestChannel) {
    OpenedLevel level(13);
    engine::World& world = level.world();
    level.engine.tick();
    level.physics.buildPending();
    const glm::vec3 mouth(-40.0f, 27.0f, 3.0f);  // where the submarine lies, across the channel
    auto blocked = [&] {
        for (engine::Collider* c : level.physics.overlapSphere(mouth, 1.5f)) {
            if (c->isTrigger()) continue;
            if (c->gameObject().transform().root().gameObject().name() == "Enemy Submarine 1") return true;
        }
        return false;
    };
    ASSERT_TRUE(blocked()) << "the submarine's hull closes the channel's mouth";

    // Brush it from the south, sailing up to its side, and back off.
    engine::GameObject& hull = capsuleHull(world, {-40.0f, 26.0f, -12.0f});
    auto& body = *hull.getComponent<engine::RigidBody>();
    body.setKinematic(false);
    body.setVelocity({0.0f, 0.0f, 4.0f});
    level.engine.runFor(2.4);  // to z = -2.4: its side's trigger reaches a metre short of the hull
    EXPECT_TRUE(world.find("Enemy Submarine 1/Fire") && world.find("Enemy Submarine 1/Fire")->activeInHierarchy())
        << "the brush sets it aflame";
    body.setVelocity({0.0f, 0.0f, -4.0f});
    level.engine.runFor(2.5);
    body.setVelocity(glm::vec3(0.0f));
    level.engine.runFor(1.5);  // the hull left the trigger two to four seconds ago
    EXPECT_TRUE(activeInWorld(world, "Enemy Submarine 1")) << "still burning a few seconds after the hull left";
    level.engine.runFor(4.0);
    EXPECT_FALSE(activeInWorld(world, "Enemy Submarine 1")) << "sunk five seconds after the hull left";
    level.physics.buildPending();
    EXPECT_FALSE(blocked()) << "the west channel is open";
}

TEST(LevelActorRoles, TheLastRunsSentryOpensTheHarbourGateWhenTheBoatCrossesItsLine) {
    OpenedLevel level(20);
    engine::World& world = level.world();
    level.engine.tick();
    engine::GameObject* leaves = world.find(std::string("Harbour Gate/") + content::Gate::kGatesName);
    ASSERT_NE(leaves, nullptr);
    auto swinging = [&] { return leaves->getComponent<engine::Animator>()->enabled(); };

    engine::GameObject& hull = capsuleHull(world, {-40.0f, 20.0f, -76.0f});
    level.engine.runFor(0.3);
    EXPECT_FALSE(swinging()) << "shut before the line";
    hull.transform().setPosition({-40.0f, 20.0f, -64.0f});  // over the line, 30 m short of the gate
    level.engine.runFor(0.3);
    EXPECT_TRUE(swinging()) << "the sentry has seen the boat";
}

}  // namespace
