/*
 * Checks the life of a tank shell: how it is set up, what it damages, when it explodes and what
 * the blast does to bodies around it. A shell ends by hitting something, by running out its time
 * or by a direct call to its explosion, and each way leaves two effect copies. Small probe
 * components record the damage words and the effects' coming and going in plain lists, which the
 * tests compare after running frames. Layers 8 and 9, for shells and enemy hulls, are defined for
 * each test because the outcome of a hit depends on them.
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
#include "game/player/VexTankBullet.h"

namespace {

// An enemy's damage entry, as the enemy classes answer to it by name.
class DamageRecorder : public engine::Component {
public:
    std::vector<std::string> words;
    // The odd spelling is the name the shell's damage call is matched against, here and in the
    // method table below, so correcting it would leave this recorder deaf.
    void enemyHelathBar(std::string word) { words.push_back(std::move(word)); }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::of<DamageRecorder>().method("enemyHelathBar", &DamageRecorder::enemyHelathBar);
        return table;
    }
};

// Notes when an effect copy wakes and when it goes.
struct EffectLog {
    // The copies append in the order they wake, and each overwrites madeAt, so it holds the time
    // of the latest one. It stays -1 while nothing has been made.
    std::vector<std::string> made;
    double madeAt = -1.0;
    std::vector<std::pair<std::string, double>> gone;
};
class EffectProbe : public engine::Component {
public:
    EffectProbe(EffectLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void awake() override {
        log_.made.push_back(name_);
        log_.madeAt = world().time().time();
    }
    // Runs for effects still alive at the engine's end as well, so the log it writes to has to
    // exist until then.
    void onDestroy() override { log_.gone.emplace_back(name_, world().time().time()); }

private:
    EffectLog& log_;
    std::string name_;
};

// Gravity off; the layers the shell knows; a shell template with its two
// explosion effects.
class ShellFixture : public ::testing::Test {
protected:
    // Before the engine, whose end removes the effects that are left.
    EffectLog effects;
    // Stands before the engine so that it is destroyed after it.
    engine::PhysicsWorld physics;
    engine::Engine engine;

    void SetUp() override {
        engine::Layers::define(8, SceneNames::Layer::Bullet);
        engine::Layers::define(9, SceneNames::Layer::TankCollider);
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
        for (const char* name : {"Smoke", "Fire"})
            engine.templates().add(name, [this, name](engine::GameObject& root) {
                root.addComponent<EffectProbe>(effects, name);
            });
    }
    // The layer names are held outside the engine and would otherwise carry over into the next
    // test.
    void TearDown() override { engine::Layers::resetToEngineLayers(); }

    // A shell at `position` flying along +x at `speed`, on `layer`.
    engine::GameObject& shell(const glm::vec3& position, float speed, int layer) {
        // Building is a function of its own so that its construct scope has closed, and the shell
        // is awake, before the push.
        engine::GameObject& o = buildShell(position, layer);
        // A body joins the physics world once its object wakes.
        o.getComponent<engine::RigidBody>()->addForce({speed, 0, 0}, engine::ForceMode::VelocityChange);
        return o;
    }
    engine::GameObject& buildShell(const glm::vec3& position, int layer) {
        // The scope lasts until the function returns, so the effect names set further down are in
        // place by the time the shell wakes.
        auto scope = engine.world().construct();
        auto& o = engine.world().createObject("Shell");
        o.setLayer(layer);
        o.transform().setPosition(position);
        auto& body = o.addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        body.setMass(5.0f);
        o.addComponent<engine::SphereCollider>(0.2f);
        auto& b = o.addComponent<VexTankBullet>();
        b.explosionMoldpiece = "Smoke";
        b.BlastOnFire = "Fire";
        return o;
    }
    engine::GameObject& block(const char* name, const glm::vec3& position, bool withBody) {
        auto scope = engine.world().construct();
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
        if (withBody) {
            auto& body = o.addComponent<engine::RigidBody>();
            body.setUseGravity(false);
            // A kinematic body stays put until something switches it to dynamic, so any movement
            // seen later comes from the blast.
            body.setKinematic(true);
        }
        return o;
    }
};

TEST_F(ShellFixture, WhenMadeItSweepsItsMotionAndKeepsClearOfEnemyHulls) {
    engine::GameObject& s = shell({0, 0, 0}, 0, 8);
    auto* body = s.getComponent<engine::RigidBody>();
    EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(body->interpolation(), engine::RigidBodyInterpolation::Interpolate);
    // Shells and hulls ignore each other as soon as a shell exists, without a tick, while shells
    // still meet the default layer.
    EXPECT_FALSE(physics.layersCollide(8, 9));
    EXPECT_TRUE(physics.layersCollide(8, 0));
}

TEST_F(ShellFixture, AShellThatTouchesNothingExplodesAfterItsLifeTime) {
    // The shell removes itself during the test, so it is watched through a reference that turns
    // false and not through a plain pointer.
    engine::Ref<engine::GameObject> s = &shell({0, 0, 0}, 0, 8);
    engine.runFrames(297);  // 4.95 s
    EXPECT_TRUE(s);
    EXPECT_TRUE(effects.made.empty());
    // 297 + 6 = 303 frames make 5.05 s, which puts the 5 s mark between the two checks.
    engine.runFrames(6);
    EXPECT_FALSE(s) << "gone by 5.05 s";
    EXPECT_EQ(effects.made, (std::vector<std::string>{"Smoke", "Fire"}));
    const double blastAt = effects.madeAt;
    EXPECT_NEAR(blastAt, 5.0, 0.02);
    // 302 frames are a little over 5 s. The blast came before this run began, so both effects have
    // had their full time by its end.
    engine.runFrames(60 * 5 + 2);
    ASSERT_EQ(effects.gone.size(), 2u) << "each effect is removed 5 s after the blast";
    for (const auto& [name, at] : effects.gone) EXPECT_NEAR(at - blastAt, 5.0, 0.02) << name;
}

TEST_F(ShellFixture, TheBlastPushesNearbyBodiesAwayAndSwitchesThemToDynamic) {
    engine::GameObject& nearBox = block("Near", {3, 0, 0}, true);
    engine::GameObject& farBox = block("Far", {0, 0, 9}, true);
    // The blast finds this collider in its reach and has to pass over it, as there is no body to
    // switch or push.
    block("Wall", {0, 0, -3.5f}, false);  // in reach, but no body to push
    engine::GameObject& s = shell({0, 0, 0}, 0, 8);
    engine.tick();
    s.getComponent<VexTankBullet>()->Explosion();
    auto* nearBody = nearBox.getComponent<engine::RigidBody>();
    auto* farBody = farBox.getComponent<engine::RigidBody>();
    // Read before a frame runs: the switch to dynamic happens inside the explosion call. The push
    // shows as speed only after the physics has stepped.
    EXPECT_FALSE(nearBody->isKinematic());
    EXPECT_TRUE(farBody->isKinematic()) << "9 m away, outside the blast's 5 m reach";
    engine.runFrames(3);
    EXPECT_GT(nearBody->velocity().x, 1.0f) << "pushed away from the shell";
    EXPECT_GT(nearBody->velocity().y, 0.0f) << "and lifted a little";
    EXPECT_EQ(farBody->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(engine.world().find("Shell"), nullptr) << "the shell goes with the blast";
    EXPECT_EQ(effects.made.size(), 2u) << "one blast, however it was set off";
}

// The blast's full push (300000 N for one physics step) would throw a boat
// of a few kilograms at hundreds of metres a second; a shove is all it gives.
TEST_F(ShellFixture, TheBlastShovesALightBoatWithoutThrowingItAcrossTheLevel) {
    struct Case {
        float mass, distance;
    };
    // A push of 300000 N over 0.02 s is 6000 N·s, which would give 1.6 kg a speed of 3750 m/s and
    // 0.12 kg one of 50000 m/s. At 0.5 m the shell sits inside the boat's box, and at 3.6 m it is
    // towards the edge of the 5 m reach; both must still be pushed along +x.
    const Case cases[] = {{1.6f, 0.5f}, {1.6f, 3.6f}, {3.1f, 2.0f}, {0.12f, 1.0f}};
    std::vector<engine::RigidBody*> boats;
    std::vector<engine::GameObject*> shells;
    for (size_t i = 0; i < std::size(cases); ++i) {  // 100 m apart, out of each other's reach
        const float z = 100.0f * static_cast<float>(i);
        auto* body = block("Boat", {cases[i].distance, 0, z}, true).getComponent<engine::RigidBody>();
        body->setMass(cases[i].mass);
        boats.push_back(body);
        shells.push_back(&shell({0, 0, z}, 0, 8));
    }
    engine.tick();
    // The shells go with their blasts, so their pointers are not used after this loop. The boats
    // stay and are read below.
    for (engine::GameObject* s : shells) s->getComponent<VexTankBullet>()->Explosion();
    engine.runFrames(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("mass " + std::to_string(cases[i].mass) + " kg at " + std::to_string(cases[i].distance) + " m");
        EXPECT_GT(boats[i]->velocity().x, 0.0f) << "still pushed away";
        // The limit holds for the whole speed vector, lift included; the small extra allows for
        // rounding.
        EXPECT_LE(glm::length(boats[i]->velocity()), VexTankBullet::kMostBlastSpeedChange + 0.01f);
    }
}

// Damage and explosion are separate answers: damage follows the target's tag, explosion its layer,
// and the shell's own layer decides whether they meet at all.
struct StrikeCase {
    const char* name;
    const char* tag;
    int targetLayer;  // 9 is "TankCollider"
    int shellLayer;   // 8 is "Bullet", 0 the default
    bool damaged;
    bool explodes;
};

class ShellStrike : public ShellFixture, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ShellStrike, DealsBigGunDamageToEnemiesAndExplodesOffTheHullLayer) {
    const StrikeCase& c = GetParam();
    // No body on the target, so the blast can't move it and the case depends on tag and layers
    // alone.
    engine::GameObject& target = block("Target", {4, 0, 0}, false);
    target.setTag(c.tag);
    target.setLayer(c.targetLayer);
    auto& damage = target.addComponent<DamageRecorder>();
    engine::Ref<engine::GameObject> s = &shell({0, 0, 0}, 60, c.shellLayer);
    // At 60 m/s, 10 frames carry the shell up to 10 m, well past the target at 4 m. A shell that
    // should pass through has had every chance to hit.
    engine.runFrames(10);
    // The whole list is compared, so a hit that dealt its damage twice would fail as well.
    EXPECT_EQ(damage.words, c.damaged ? std::vector<std::string>{"bigGun"} : std::vector<std::string>{});
    EXPECT_EQ(!s, c.explodes);
    EXPECT_EQ(effects.made.size(), c.explodes ? 2u : 0u);
}

// The two hull cases differ in the shell's layer alone. On 0 it still collides with layer 9, so it
// damages the hull but stays whole; on 8 the pair is switched off and nothing happens.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellStrike,
    ::testing::Values(StrikeCase{"Ship", SceneNames::Tag::Enemy, 0, 8, true, true},
                      StrikeCase{"Emplacement", SceneNames::Tag::StandingEnemy, 0, 8, true, true},
                      StrikeCase{"Rock", "Untagged", 0, 8, false, true},
                      // A shell off the "Bullet" layer reaches a hull and damages it without going off.
                      StrikeCase{"ShipHull", SceneNames::Tag::Enemy, 9, 0, true, false},
                      // On the "Bullet" layer it passes through the hull untouched.
                      StrikeCase{"ShipHullFromBulletLayer", SceneNames::Tag::Enemy, 9, 8, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
