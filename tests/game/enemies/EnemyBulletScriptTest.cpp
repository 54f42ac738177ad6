/*
 * Tests the flight and impact of enemy rounds. SetUp registers templates that differ only in name;
 * a test instantiates one, writes its damage and runs frames until the round meets a target. A hit
 * on the submarine must lower the hull counter and the health bar, shake, flash, release and
 * freeze it, while other targets merely end the round. The level, counter, hull body and vibration
 * record come from the shared fixture, so cases in a loop reset or clear them first.
 */
#include "game/enemies/EnemyBulletScript.h"

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/enemies/standingEnemyScript.h"
#include "tests/game/enemies/EnemyFireFixture.h"

namespace {

using enemyfire::EnemyFire;

class EnemyBullets : public EnemyFire {
protected:
    void SetUp() override {
        // Must run first, because the templates are added to the engine that the fixture prepares.
        EnemyFire::SetUp();
        for (const char* name : {"StandingEnemyBullet", "StandingEnemyMissile", "EnemyShell"})
            engine.templates().add(name, [](engine::GameObject& root) {
                auto& body = root.addComponent<engine::RigidBody>();
                // Without gravity, the speed measured in the tests comes from the push alone.
                body.setUseGravity(false);
                body.setMass(2.0f);
                root.addComponent<engine::SphereCollider>(0.2f);
                root.addComponent<EnemyBulletScript>();
            });
    }

    // A round from `templateName` at `from`, heading along +z.
    engine::GameObject* fireAt(const char* templateName, glm::vec3 from, float damage) {
        engine::GameObject* round = engine.instantiate(templateName, from, glm::quat(1, 0, 0, 0));
        // Written after instantiation and before the next frame, so the value is in place before a
        // contact can use it.
        round->getComponent<EnemyBulletScript>()->damageValue = damage;
        return round;
    }

    engine::GameObject& block(const char* name, const char* tag, glm::vec3 at) {
        auto& o = engine.world().createObject(name);
        // A null tag leaves the object with its default one.
        if (tag) o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>(glm::vec3(6, 6, 2));
        return o;
    }
};

TEST_F(EnemyBullets, StartWithOnePushAlongTheirForwardAxisByTheirTemplatesName) {
    struct Case {
        const char* templateName;
        float push;
    };
    const float step = engine.time().fixedDeltaTime();
    // With a mass of 2, a push of 2000 gives a speed of 1000 × step and 7000 gives 3500 × step.
    // The templates are otherwise alike, so the difference must come from the name.
    for (Case c : {Case{"StandingEnemyBullet", 2000}, Case{"StandingEnemyMissile", 2000}, Case{"EnemyShell", 7000}}) {
        SCOPED_TRACE(c.templateName);
        const glm::quat down = engine::Transform::lookRotation({0, -1, 0}, {0, 0, 1});
        engine::GameObject* round = engine.instantiate(c.templateName, {0, 500, -500}, down);
        engine.runFrames(2);  // the first physics step comes in the second frame of 1/60 s
        auto* body = round->getComponent<engine::RigidBody>();
        const glm::vec3 once = body->velocity();
        EXPECT_NEAR(once.y, -c.push / 2.0f * step, 1e-2f) << "F / m over one step, along its own forward axis";
        EXPECT_NEAR(glm::length(once), c.push / 2.0f * step, 1e-2f);
        engine.runFrames(10);
        // A push repeated each step would keep raising the speed over these ten frames.
        EXPECT_NEAR(glm::length(body->velocity()), glm::length(once), 1e-3f) << "pushed once, not each step";
        engine.world().destroy(*round);
    }
}

TEST_F(EnemyBullets, AHitOnTheSubmarineHoldsItLowersBothMeasuresShakesAndFlashes) {
    struct Case {
        int tankNo;
        float damage;
        int hullLoss;
    };
    // 10 × 100 div 60 = 16; 10.9 is cut to 10 first; 10 × 100 div 210 = 4.
    for (Case c : {Case{0, 10.0f, 16}, Case{0, 10.9f, 16}, Case{5, 10.0f, 4}, Case{0, 0.5f, 0}}) {
        SCOPED_TRACE(c.tankNo);
        SCOPED_TRACE(c.damage);
        auto& l = level(c.tankNo);
        counter->health = 100;
        // An earlier case leaves the hull frozen, so it is freed here; otherwise the checks on
        // kinematic and constraints would pass without a new hit.
        hullBody->setKinematic(false);
        hullBody->setConstraints(engine::RigidBodyConstraints::None);
        log->clear();
        // The vibration record keeps growing across the cases, so one more entry is expected
        // rather than a total of one.
        const size_t shaken = vibrations().size();
        engine::Ref<engine::GameObject> round = fireAt("EnemyShell", {0, 0, 190}, c.damage);
        engine.runFrames(20);
        ASSERT_FALSE(round) << "the round goes at its contact";
        EXPECT_EQ(counter->health, 100 - c.hullLoss);
        EXPECT_TRUE(log->contains("Div................" + std::to_string(c.hullLoss)));
        EXPECT_TRUE(log->contains("ONCollidee...................................."));
        EXPECT_TRUE(log->contains("NameSubmarine"));
        ASSERT_EQ(l.healthBarHits.size(), 1u);
        EXPECT_FLOAT_EQ(l.healthBarHits[0], c.damage) << "the bar gets the whole damage value";
        EXPECT_EQ(l.hitFlashes, 1);
        ASSERT_EQ(l.released.size(), 1u);
        EXPECT_EQ(l.released[0], sub);
        EXPECT_TRUE(hullBody->isKinematic());
        EXPECT_EQ(hullBody->constraints(), engine::RigidBodyConstraints::FreezeAll);
        ASSERT_EQ(vibrations().size(), shaken + 1);
        EXPECT_EQ(vibrations().back(), 50);
        // The level of this case is removed, and the tick lets the removal finish before the next
        // case builds its own.
        engine.world().destroy(l.gameObject());
        engine.tick();
    }
}

// The collider struck is a child tagged as the player, and the log names that child. The object
// released and frozen must still be the submarine, and the hull loses the same 16 points as in a
// direct hit.
TEST_F(EnemyBullets, AHitOnTheSubmarinesGunColliderCountsOnItsHull) {
    auto& l = level(0);
    auto& gun = engine.world().createObject("GunCollider", &sub->transform());
    gun.setTag(SceneNames::Tag::Player);
    gun.transform().setLocalPosition({0, 6, 0});
    gun.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
    fireAt("EnemyShell", {0, 6, 190}, 10.0f);
    engine.runFrames(20);
    EXPECT_TRUE(log->contains("NameGunCollider"));
    EXPECT_EQ(counter->health, 84);
    ASSERT_EQ(l.released.size(), 1u);
    EXPECT_EQ(l.released[0], sub);
    EXPECT_TRUE(hullBody->isKinematic());
}

TEST_F(EnemyBullets, AnythingElseStruckOnlyEndsTheRound) {
    auto& l = level(0);
    auto& rock = block("Rock", SceneNames::Tag::Obstacle, {0, 0, 20});
    auto& seabed = block("Terrain", nullptr, {20, 0, 20});
    auto& post = block("Post", SceneNames::Tag::StandingEnemy, {40, 0, 20});
    auto& emplacement = post.addComponent<standingEnemyScript>();
    emplacement.enemySheild = 1;
    for (engine::GameObject* target : {&rock, &seabed, &post}) {
        SCOPED_TRACE(target->name());
        log->clear();
        const glm::vec3 at = target->transform().position();
        // The blocks are 2 m deep, so their near face lies 4 m ahead of the round's centre. Their
        // x positions are 20 m apart, which keeps each round to its own target.
        engine::Ref<engine::GameObject> round = fireAt("StandingEnemyBullet", at - glm::vec3(0, 0, 5), 10.0f);
        engine.runFrames(30);
        EXPECT_FALSE(round);
        EXPECT_TRUE(log->contains("Name" + target->name()));
        // The obstacle message must appear for the tagged rock only.
        EXPECT_EQ(log->contains("obstacles.............."), target == &rock);
        EXPECT_FALSE(log->contains("Div"));
    }
    // The bar width would change if the emplacement had taken the hit.
    EXPECT_FLOAT_EQ(emplacement.greenBarWidth, 0.0f) << "enemy rounds do not hurt enemies";
    EXPECT_TRUE(post.activeSelf());
    EXPECT_EQ(counter->health, 100);
    EXPECT_TRUE(l.healthBarHits.empty());
    EXPECT_EQ(l.hitFlashes, 0);
    EXPECT_TRUE(vibrations().empty());
    EXPECT_FALSE(hullBody->isKinematic());
}

// A shooter can set the damage by field name, so renaming damageValue or changing its kind would
// break that route. The component needs no game object or engine for this.
TEST_F(EnemyBullets, TheShooterWritesTheDamageThroughTheDeclaredField) {
    EnemyBulletScript round;
    const engine::FieldInfo* field = round.fields().find("damageValue");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, engine::FieldKind::Float);
    EXPECT_EQ(field->set(round, 12.5f), "");
    EXPECT_FLOAT_EQ(round.damageValue, 12.5f);
}

}  // namespace
