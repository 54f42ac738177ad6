/*
 * Checks how a submarine loses health when it runs into things, and what follows when none is
 * left. Most tests pass a hand-made collision straight to the hit handler, which picks the damage
 * from words in the other object's name and updates the label and camera shake in the same call.
 * Removal shows only after the next engine tick, so the tests tick before they look for the
 * submarine. The last test lets physics deliver the collision instead.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraShaker.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/player/SubmarineHit.h"
#include "game/player/SubmarineMovement.h"

namespace {

// A submarine with its smoke, its damage counter, a health label and a next
// button, and a shaking camera.
class SubmarineHitFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::GameObject* sub = nullptr;
    engine::GameObject* smoke = nullptr;
    engine::GameObject* next = nullptr;
    engine::Text* label = nullptr;
    engine::CameraShaker* shaker = nullptr;
    SubmarineHit* hit = nullptr;

    void SetUp() override {
        engine.addModule(physics);
        auto& w = engine.world();
        shaker = &w.createObject("Camera").addComponent<engine::CameraShaker>();
        sub = &w.createObject("Submarine0");
        sub->setTag(SceneNames::Tag::Player);
        smoke = &w.createObject("Smoke", &sub->transform());
        sub->addComponent<SubmarineMovement>().Smoke = smoke;
        next = &w.createObject("NextButton");
        // Starts hidden, so a test that finds it active knows the hit handler showed it.
        next->setActive(false);
        label = &w.createObject("HealthLabel").addComponent<engine::Text>();
        hit = &sub->addComponent<SubmarineHit>();
        hit->NxtButton = next;
        hit->Healthtext = label;
        engine.tick();  // the counter starts
    }

    // Hands the handler a collision in which only the other object is filled in. Each call makes a
    // new object without a collider, so physics takes no part and the name alone decides the
    // result.
    void strike(const std::string& name) {
        engine::GameObject& other = engine.world().createObject(name);
        engine::Collision collision;
        collision.gameObject = &other;
        hit->onCollisionEnter(collision);
    }
    // Searches by name because the sub pointer must not be followed once the submarine has been
    // removed.
    bool subGone() { return engine.world().find("Submarine0") == nullptr; }
};

TEST_F(SubmarineHitFixture, EachObstacleHarmsAndShakesByTheWordsInItsName) {
    struct Case {
        const char* name;
        int before;
        int health;
        const char* label;
        int shakes;
    };
    // The words cost 5 for "Cube", 5 for "Transparent Wall" and 6 for "kate", which "Spikate"
    // contains. An empty label means the handler wrote nothing, since the loop clears it before
    // each strike.
    const Case cases[] = {
        {"Cube (12)", 100, 95, "95%", 1},
        {"Transparent Wall", 100, 95, "95%", 1},
        {"Spikate", 100, 94, "94%", 1},
        {"Terrain", 100, 100, "", 1},          // only shakes the view
        {"Rock", 100, 100, "", 0},             // nothing the submarine cares about
        {"Cube Transparent Wall", 100, 90, "90%", 2},  // both rows apply
        {"cube", 100, 100, "", 0},             // the words are matched as written
        // Enemy fire left the counter low: the label stops at 0%, never "-2%".
        {"kate", 4, 0, "0%", 1},
        {"Cube", 3, 0, "0%", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One submarine serves all the rows, so its health is set afresh instead of carrying over
        // the damage of the row before.
        hit->health = c.before;
        label->text.clear();
        // Only the shaker is advanced. An engine tick here could carry out the removal due after
        // the "kate" row, and hit is still needed for the row that follows.
        shaker->step(10.0f);  // let earlier shakes die out
        ASSERT_EQ(shaker->activeShakes(), 0);
        strike(c.name);
        EXPECT_EQ(hit->health, c.health);
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(shaker->activeShakes(), c.shakes);
    }
}

TEST_F(SubmarineHitFixture, TwentyScrapesOfABlockRemoveTheSubmarineAndShowTheNextButton) {
    // 19 hits of 5 take 100 down to 5; the tick then gives a wrongly early removal the chance to
    // show.
    for (int i = 0; i < 19; ++i) strike("Cube");
    engine.tick();
    EXPECT_EQ(hit->health, 5);
    EXPECT_FALSE(subGone());
    EXPECT_FALSE(next->activeSelf());
    strike("Cube");
    EXPECT_EQ(label->text, "0%");
    // The button appears within the strike itself, while the submarine goes on the tick after it.
    EXPECT_TRUE(next->activeSelf());
    engine.tick();
    EXPECT_TRUE(subGone());
}

TEST_F(SubmarineHitFixture, SpikesRemoveTheSubmarineWithoutTheNextButton) {
    // Exactly one spike hit's worth, so 6 - 6 lands on zero without needing the clamp.
    hit->health = 6;
    strike("kate");
    EXPECT_EQ(label->text, "0%");
    engine.tick();
    EXPECT_TRUE(subGone());
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(SubmarineHitFixture, SmokeShowsBelowThirtyAndEnemyFireIsClampedWithoutRemoval) {
    EXPECT_FALSE(smoke->activeSelf()) << "hidden when the counter starts";
    // The boundary itself: at exactly 30 the smoke must stay hidden.
    hit->health = 30;
    engine.tick();
    EXPECT_FALSE(smoke->activeSelf());
    // Enemy fire lowers the counter directly: no label, no removal, only the
    // next frame's clamp and smoke.
    hit->health = -4;
    engine.tick();
    EXPECT_EQ(hit->health, 0);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_EQ(label->text, "");
    // A further tick, in case a removal had been queued by the one before.
    engine.tick();
    EXPECT_FALSE(subGone());
}

TEST_F(SubmarineHitFixture, RunningIntoABlockReachesTheCounterThroughPhysics) {
    auto& body = sub->addComponent<engine::RigidBody>();
    // This fixture leaves world gravity as it is, so the body opts out and keeps to its straight
    // run along +z.
    body.setUseGravity(false);
    sub->addComponent<engine::BoxCollider>(glm::vec3(1, 1, 4));
    auto& block = engine.world().createObject("Cube");
    block.transform().setPosition({0, 0, 6});
    block.addComponent<engine::BoxCollider>(glm::vec3(4, 4, 4));
    body.setVelocity({0, 0, 10});
    // Stops at the first damage, so later contacts cannot lower the figure again. The cap of 60
    // frames ends the loop if no hit ever arrives, and the check below then fails with 100.
    for (int i = 0; i < 60 && hit->health == 100; ++i) engine.tick();
    EXPECT_EQ(hit->health, 95);
    EXPECT_EQ(label->text, "95%");
}

}  // namespace
