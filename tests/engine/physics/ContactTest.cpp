/*
 * Runs small physics scenes for a set number of steps and checks which contact callbacks arrive,
 * on which object and in which step. Most tests build shapes, attach a ContactLog before stepping,
 * then compare its entries with a list worked out from the motion. A change made between two calls
 * of steps shows up under the next step's number. Other tests change the world from inside a
 * callback, or destroy an object before the first step, and check who is still told. Layer names
 * outlive a single scene, so PhysicsScene resets them when it is destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::Collider;
using engine::GameObject;
using engine::RigidBody;
using testing_support::ContactLog;
using testing_support::PhysicsScene;

namespace {

using Events = std::vector<std::string>;

// A static ground box whose top is at y = 0.
GameObject& ground(PhysicsScene& scene) { return scene.box("ground", {0, -1, 0}, {20, 2, 20}); }

TEST(Contacts, TriggerIsEnteredAndLeftOnceOnBothObjects) {
    PhysicsScene scene;
    auto& gate = scene.box("gate", {0, 0, 0}, glm::vec3(2));
    gate.getComponent<Collider>()->setTrigger(true);
    auto& gateLog = gate.addComponent<ContactLog>();
    // The odd 5 cm puts both events halfway between two steps, so rounding cannot shift them. The
    // ball's front has 3.55 m to go to the gate's face at −1, which is 35.5 steps; its back has
    // 6.55 m to go to the far face at 1, which is 65.5 steps.
    auto& ball = scene.sphere("ball", {-5.05f, 0, 0}, 0.5f, 1.0f);
    PhysicsScene::floating(ball).setVelocity({5, 0, 0});  // 0.1 m a step
    auto& ballLog = ball.addComponent<ContactLog>();
    scene.steps(100);
    // Contacts are found from the poses a step starts with: after 36 steps the
    // ball overlaps the gate (its front at −0.95), after 66 it is 5 cm past it.
    EXPECT_EQ(ballLog.events, (Events{"trigger enter gate@37", "trigger exit gate@67"}));
    EXPECT_EQ(gateLog.events, (Events{"trigger enter ball@37", "trigger exit ball@67"}));
    // A trigger pushes nothing.
    EXPECT_NEAR(ball.getComponent<RigidBody>()->velocity().x, 5.0f, 1e-4f);
}

TEST(Contacts, CollisionEnterDescribesTheOtherObjectAndTheContact) {
    PhysicsScene scene;
    auto& floor = ground(scene);
    auto& floorLog = floor.addComponent<ContactLog>();
    // Each step adds gravity to the speed before it moves the body, so the fall after n steps is
    // 9.81 × 0.02² × n(n + 1) / 2. That is 0.47 m for n = 15, still short of the ground, and 0.53
    // m for n = 16.
    auto& crate = scene.box("crate", {0, 1, 0}, glm::vec3(1), 1.0f);
    auto& crateLog = crate.addComponent<ContactLog>();
    scene.steps(100);
    // The crate's bottom starts 0.5 m up; after 16 steps it has fallen 0.53 m,
    // so step 17 finds the contact and stops it. It then rests: no exit.
    EXPECT_EQ(crateLog.events, (Events{"collision enter ground@17"}));
    EXPECT_EQ(floorLog.events, (Events{"collision enter crate@17"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    // ContactLog stores the collision on enter and not on exit, so this is still the landing of
    // step 17, not the state after 100 steps.
    const engine::Collision& hit = crateLog.lastCollision;
    EXPECT_EQ(hit.collider, floor.getComponent<Collider>());
    // The ground was made with mass 0, so it has a collider but no body.
    EXPECT_EQ(hit.rigidBody, nullptr);
    // The ground came up at the crate at its falling speed before the step.
    EXPECT_NEAR(hit.relativeVelocity.y, 9.81f * 0.02f * 16, 1e-3f);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(hit.contacts.empty());
    for (const auto& p : hit.contacts) {
        // The normal points towards the object that gets the callback: up for the crate, down for
        // the ground further below.
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, crate.getComponent<Collider>());
    }
    EXPECT_GT(hit.impulse.y, 0.0f);

    const engine::Collision& seenByFloor = floorLog.lastCollision;
    EXPECT_EQ(seenByFloor.rigidBody, crate.getComponent<RigidBody>());
    // The relative velocity is the other object's minus one's own, so the two sides see opposite
    // signs. Its size is 16 steps of gravity, about 3.14 m/s.
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -9.81f * 0.02f * 16, 1e-3f);
    ASSERT_FALSE(seenByFloor.contacts.empty());
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-4f);
}

TEST(Contacts, ColliderBelowABodyReportsToItselfAndToTheBody) {
    PhysicsScene scene;
    auto& floor = ground(scene);
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject* hull;
    GameObject* bow;
    GameObject* stern;
    {
        auto scope = scene.world().construct();
        hull = &scene.world().createObject("hull");
        hull->transform().setPosition({0, 1, 0});
        // The hull has the body but no collider of its own; the two child boxes supply the shape,
        // 1 m to either side along z so that they land together.
        hull->addComponent<RigidBody>();
        bow = &scene.world().createObject("bow", &hull->transform());
        bow->transform().setLocalPosition({0, 0, 1});
        bow->addComponent<engine::BoxCollider>();
        stern = &scene.world().createObject("stern", &hull->transform());
        stern->transform().setLocalPosition({0, 0, -1});
        stern->addComponent<engine::BoxCollider>();
    }
    auto& hullLog = hull->addComponent<ContactLog>();
    auto& bowLog = bow->addComponent<ContactLog>();
    scene.steps(60);
    EXPECT_EQ(bow->getComponent<Collider>()->attachedRigidBody(), hull->getComponent<RigidBody>());
    EXPECT_EQ(bowLog.events, (Events{"collision enter ground@17"}));
    // The body hears once for each of its colliders that lands, hence two equal entries, while the
    // bow hears just its own.
    EXPECT_EQ(hullLog.events, (Events{"collision enter ground@17", "collision enter ground@17"}));
    // The ground is told of the collider's object, not of the hull that carries the body. The
    // order of the two within one step is left open.
    EXPECT_THAT(floorLog.events, ::testing::UnorderedElementsAre("collision enter bow@17", "collision enter stern@17"));
    EXPECT_NEAR(hull->transform().position().y, 0.5f, 0.02f);
}

struct LayerCase {
    const char* name;
    // Sets up the layers of `shell` (a falling box) and the matrix, before
    // and after the shell has come to rest on the ground.
    std::function<void(PhysicsScene&, GameObject& shell)> before;
    // Runs after 30 steps, when a shell that landed in step 17 is at rest, so its effect is first
    // seen in step 31.
    std::function<void(PhysicsScene&, GameObject& shell)> after;
    bool fallsThrough;
    Events shellEvents;
};

class LayerIgnoring : public ::testing::TestWithParam<LayerCase> {};

// Each case runs 75 steps in all. A shell let go at step 30 falls about 4 m in the remaining 45,
// from 0.5 to roughly −3.6, so −2 clearly tells falling from resting.
TEST_P(LayerIgnoring, StopsContactsBetweenTheLayers) {
    PhysicsScene scene;
    engine::Layers::define(8, "Bullet");
    engine::Layers::define(9, "TankCollider");
    ground(scene).setLayer(9);
    auto& shell = scene.box("shell", {0, 1, 0}, glm::vec3(1), 1.0f);
    auto& log = shell.addComponent<ContactLog>();
    // A crate on the default layer always lands.
    auto& crate = scene.box("crate", {5, 1, 0}, glm::vec3(1), 1.0f);
    // This must come before the first steps call, so that the layers and the matrix already hold
    // when the shell reaches the ground.
    GetParam().before(scene, shell);
    scene.steps(30);
    GetParam().after(scene, shell);
    scene.steps(45);
    EXPECT_EQ(shell.transform().position().y < -2.0f, GetParam().fallsThrough);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log.events, GetParam().shellEvents);
}

auto nothing = [](PhysicsScene&, GameObject&) {};
// Where ignoring begins while the shell rests, an exit is expected although the boxes still touch.
// Where it holds from the start, neither enter nor exit may be reported.
INSTANTIATE_TEST_SUITE_P(
    Contacts, LayerIgnoring,
    ::testing::Values(
        LayerCase{"LayersTouchByDefault", [](PhysicsScene&, GameObject& s) { s.setLayer(8); }, nothing, false,
                  {"collision enter ground@17"}},
        LayerCase{"IgnoredFromTheStart",
                  [](PhysicsScene& scene, GameObject& s) {
                      s.setLayer(8);
                      EXPECT_TRUE(scene.physics.ignoreLayerCollision("Bullet", "TankCollider"));
                  },
                  nothing, true, {}},
        LayerCase{"IgnoredWhileResting", [](PhysicsScene&, GameObject& s) { s.setLayer(8); },
                  [](PhysicsScene& scene, GameObject&) { scene.physics.ignoreLayerCollision(8, 9); }, true,
                  {"collision enter ground@17", "collision exit ground@31"}},
        LayerCase{"ObjectMovedOntoAnIgnoredLayer",
                  [](PhysicsScene& scene, GameObject&) { scene.physics.ignoreLayerCollision(8, 9); },
                  [](PhysicsScene&, GameObject& s) { s.setLayer(8); }, true,
                  {"collision enter ground@17", "collision exit ground@31"}},
        LayerCase{"IgnoringUndone",
                  [](PhysicsScene& scene, GameObject& s) {
                      s.setLayer(8);
                      scene.physics.ignoreLayerCollision(8, 9);
                      // The layers are given in the opposite order on purpose: a pair is the same
                      // pair either way round, so this undoes the line above.
                      scene.physics.ignoreLayerCollision(9, 8, false);
                  },
                  nothing, false, {"collision enter ground@17"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, UnknownLayerNameIsAnError) {
    PhysicsScene scene;
    auto sink = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(sink);
    EXPECT_FALSE(scene.physics.ignoreLayerCollision("Default", "Nowhere"));
    // The sink leaves the log before the check; the shared pointer here keeps its messages
    // readable.
    engine::Log::removeSink(sink);
    EXPECT_TRUE(sink->contains(engine::LogLevel::Error, "'Nowhere'"));
}

// Acts on the other object or its own when its object first collides.
class Reaction : public engine::Component {
public:
    // Self is the object carrying the component; Other is the object named in the collision, which
    // is the ground in the test below.
    enum class Act { DestroySelf, DeactivateSelf, DestroyOther, DeactivateOther, DisableOwnCollider };
    Reaction(Act act, int& calls) : act_(act), calls_(calls) {}
    void onCollisionEnter(const engine::Collision& c) override {
        // Counted before the act, because the act may destroy this component; no member is touched
        // after the switch for the same reason.
        ++calls_;
        switch (act_) {
            case Act::DestroySelf: world().destroy(gameObject()); break;
            case Act::DeactivateSelf: gameObject().setActive(false); break;
            case Act::DestroyOther: world().destroy(*c.gameObject); break;
            case Act::DeactivateOther: c.gameObject->setActive(false); break;
            case Act::DisableOwnCollider: getComponent<Collider>()->setEnabled(false); break;
        }
    }

private:
    Act act_;
    int& calls_;  // outlives the component, which some cases destroy
};

struct ReactionCase {
    const char* name;
    Reaction::Act act;
    // Tells whether World::find still returns the actor. It is false for a deactivated actor too,
    // since find passes over inactive objects.
    bool actorStaysInTheWorld;
    // When false, the second crate loses its support as well and has to fall.
    bool groundStays;
};

class ChangesInCallbacks : public ::testing::TestWithParam<ReactionCase> {};

// Two crates land on the ground in the same step; the first reacts at once.
TEST_P(ChangesInCallbacks, AreSafeAndTakeEffect) {
    PhysicsScene scene;
    auto& floor = ground(scene);
    auto& actor = scene.box("actor", {0, 1, 0}, glm::vec3(1), 1.0f);
    int reactions = 0;
    actor.addComponent<Reaction>(GetParam().act, reactions);
    auto& other = scene.box("other", {3, 1, 0}, glm::vec3(1), 1.0f);
    auto& otherLog = other.addComponent<ContactLog>();
    auto& floorLog = floor.addComponent<ContactLog>();
    scene.steps(60);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(scene.world().find("actor") != nullptr, GetParam().actorStaysInTheWorld);
    const bool groundStays = GetParam().groundStays;
    // With the ground gone in step 17, the other crate has 43 steps left and falls about 3.7 m,
    // well past −2.
    EXPECT_EQ(other.transform().position().y < -2.0f, !groundStays);
    // The other crate's landing is reported while the ground is there.
    if (GetParam().act != Reaction::Act::DeactivateOther) {
        EXPECT_EQ(otherLog.events.size(), 1u);
    }
    // Read the ground's log only while the ground stays: destroying the ground destroys the log
    // with it, and the reference would dangle. The limit of two allows one landing for each crate
    // and leaves open whether the actor's is still reported.
    if (groundStays) {
        EXPECT_LE(floorLog.events.size(), 2u);
    }
    scene.steps(1);
    // Each act takes at least one of the three objects out of the simulation, so no more than two
    // bodies may remain.
    EXPECT_LE(scene.physics.bodyCount(), 2u);
}

// Disabling the collider is the case where both flags are true: the actor loses its contact but
// remains an active object that can be found.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ChangesInCallbacks,
    ::testing::Values(ReactionCase{"DestroySelf", Reaction::Act::DestroySelf, false, true},
                      ReactionCase{"DeactivateSelf", Reaction::Act::DeactivateSelf, false, true},
                      ReactionCase{"DestroyOther", Reaction::Act::DestroyOther, true, false},
                      ReactionCase{"DeactivateOther", Reaction::Act::DeactivateOther, true, false},
                      ReactionCase{"DisableOwnCollider", Reaction::Act::DisableOwnCollider, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes each contact its object hears of into a list that outlives it.
class Ear : public engine::Component {
public:
    explicit Ear(Events& heard) : heard_(heard) {}
    // Notes the listener's own name, where ContactLog notes the other object's, so one shared list
    // shows who was told.
    void onCollisionEnter(const engine::Collision&) override { heard_.push_back(gameObject().name() + " collision"); }
    void onTriggerEnter(Collider&) override { heard_.push_back(gameObject().name() + " trigger"); }

private:
    Events& heard_;
};

// The ship is sunk before the frame's steps run: none of its parts hears of
// the crate it overlaps, though the crate does.
TEST(Contacts, TheChildrenOfADestroyedObjectGetNoContacts) {
    PhysicsScene scene;
    auto& w = scene.world();
    Events heard;
    GameObject* ship = nullptr;
    {
        auto scope = w.construct();
        ship = &w.createObject("ship");
        // The ship, its child and its grandchild all listen, so a callback that slips through at
        // any depth shows up in the list.
        ship->addComponent<Ear>(heard);
        auto& hull = w.createObject("hull", &ship->transform());
        hull.addComponent<engine::BoxCollider>(glm::vec3(2));
        hull.addComponent<Ear>(heard);
        auto& sensor = w.createObject("sensor", &hull.transform());
        sensor.addComponent<engine::BoxCollider>(glm::vec3(4)).setTrigger(true);
        sensor.addComponent<Ear>(heard);
    }
    auto& crate = scene.box("crate", {0, 0.5f, 0}, glm::vec3(1), 1.0f);
    crate.addComponent<Ear>(heard);
    // The crate still meets the solid hull and the sensor's trigger in the next step, which gives
    // its two entries. Destroying the ship must therefore silence the objects below it too, not
    // just the one passed in.
    w.destroy(*ship);
    scene.steps(1);
    EXPECT_THAT(heard, testing::UnorderedElementsAre("crate collision", "crate trigger"));
}

TEST(Contacts, RemovingTheGroundWakesWhatSleepsOnIt) {
    PhysicsScene scene;
    auto& floor = ground(scene);
    auto& crate = scene.box("crate", {0, 1, 0}, glm::vec3(1), 1.0f);
    scene.steps(200);
    // If the crate were still awake, its fall would say nothing about waking, so the test stops
    // here.
    ASSERT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
    floor.setActive(false);
    // In 30 steps from rest it falls about 1.8 m, from 0.5 to roughly −1.3.
    scene.steps(30);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

struct SweepCase {
    const char* name;
    engine::CollisionDetectionMode mode;
    bool stopped;
};

class FastProjectiles : public ::testing::TestWithParam<SweepCase> {};

// A 10 cm shell at 250 m/s moves 5 m a step; the wall is 20 cm thick.
TEST_P(FastProjectiles, PassThinWallsUnlessSwept) {
    PhysicsScene scene;
    // The wall reaches from z = 11.9 to 12.1. An unswept shell stands at 10 after two steps and at
    // 15 after three, so it overlaps the wall at neither position.
    auto& wall = scene.box("wall", {0, 0, 12}, {10, 10, 0.2f});
    auto& wallLog = wall.addComponent<ContactLog>();
    auto& shell = scene.sphere("shell", {0, 0, 0}, 0.05f, 0.5f);
    auto& rb = PhysicsScene::floating(shell);
    rb.setCollisionDetectionMode(GetParam().mode);
    rb.setVelocity({0, 0, 250});
    scene.steps(6);
    // A shell that is not stopped is at about z = 30 by now, so the wall's centre is enough to
    // tell the two apart.
    EXPECT_EQ(shell.transform().position().z < 12.0f, GetParam().stopped);
    EXPECT_EQ(wallLog.events.size(), GetParam().stopped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, FastProjectiles,
    ::testing::Values(SweepCase{"Discrete", engine::CollisionDetectionMode::Discrete, false},
                      SweepCase{"Continuous", engine::CollisionDetectionMode::Continuous, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, KinematicBodyEntersTriggersButCollidesWithNothingStatic) {
    PhysicsScene scene;
    auto& floor = ground(scene);
    auto& floorLog = floor.addComponent<ContactLog>();
    auto& goal = scene.box("goal", {0, 3, 0}, glm::vec3(2));
    goal.getComponent<Collider>()->setTrigger(true);
    auto& goalLog = goal.addComponent<ContactLog>();
    auto& lift = scene.box("lift", {0, 0.5f, 0}, glm::vec3(1), 1.0f);
    // The lift's underside rests exactly on the ground at y = 0. Being kinematic it neither falls
    // nor reports that touch, even though it has a mass.
    lift.getComponent<RigidBody>()->setKinematic(true);
    scene.steps(2);
    // The goal spans y = 2 to 4 and the lift's top was at 1, so this move brings the first
    // overlap. Two steps have run, so it is found in step 3.
    lift.transform().setPosition({0, 3, 0});
    scene.steps(2);
    EXPECT_TRUE(floorLog.events.empty());
    EXPECT_EQ(goalLog.events, (Events{"trigger enter lift@3"}));
}

}  // namespace
