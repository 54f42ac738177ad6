/*
 * Runs the smaller actors of a level in a real engine with physics and checks what they leave
 * behind: positions, active flags, log lines and whether their objects still exist. The trigger
 * tests move a kinematic body into a volume and out again, mostly through passThrough(), which
 * gives physics a few frames at each end. Timed behaviour is checked just before and just after it
 * is due, so the lengths of consecutive runs add up and cannot be changed singly. Actors that act
 * on their fields as they wake are built inside a construct scope.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SmoothFollow.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManger.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Animator.h"
#include "game/core/SceneNames.h"
#include "game/enemies/AISubmarineEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/GateOpen.h"
#include "game/enemies/LookAtEnemy.h"
#include "game/enemies/OnDestroyNewEnemy.h"
#include "game/enemies/OnHitExplosion.h"
#include "game/enemies/TurretControleer.h"
#include "game/enemies/jetPlane.h"
#include "game/enemies/stopHereTriggerScript.h"
#include "game/enemies/targetScript.h"
#include "tests/engine/core/Recorder.h"

namespace {

class Actors : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    void SetUp() override { engine.addModule(physics); }

    // A body that can be moved into triggers.
    engine::GameObject& mover(const char* name, const char* tag, glm::vec3 at) {
        auto& o = engine.world().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        // A kinematic body is not pushed by gravity or contacts, so it stays where a test puts it,
        // yet it still sets off triggers.
        o.addComponent<engine::RigidBody>().setKinematic(true);
        o.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        return o;
    }
    engine::GameObject& trigger(const char* name, glm::vec3 at) {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        // A cube 4 m wide, so a trigger at z = 50 reaches from 48 to 52. It has no rigid body of
        // its own; the mover brings one.
        o.addComponent<engine::BoxCollider>(glm::vec3(4.0f)).setTrigger(true);
        return o;
    }
    // Jumps the object in and out without crossing the space between. Five frames inside let the
    // entry be noticed, five outside the exit. One call therefore costs 10 frames, about 0.17 s,
    // which the timed tests have to count.
    void passThrough(engine::GameObject& o, glm::vec3 inside, glm::vec3 outside) {
        o.transform().setPosition(inside);
        engine.runFrames(5);
        o.transform().setPosition(outside);
        engine.runFrames(5);
    }
};

TEST_F(Actors, TheGoalIsReportedOnceAndOnlyForThePlayer) {
    testing_support::LogCapture log;
    auto& level = engine.world().createObject("GameManger").addComponent<GameManger>();
    // 150 s less the 60 s run below leaves 90 s, and the bonus is two points a second: 180.
    level.LevelTime = 150;
    auto& goal = trigger("Target", {0, 0, 50});
    goal.addComponent<targetScript>();
    auto& seal = mover("Seal", "Untagged", {0, 0, 0});
    auto& sub = mover("Submarine1", SceneNames::Tag::Player, {10, 0, 0});
    engine.runFor(60.0);  // 1 min 30 s left
    passThrough(seal, {0, 0, 50}, {0, 0, 0});
    EXPECT_EQ(level.buttonClick, GameState::ingameState);
    passThrough(sub, {0, 0, 50}, {10, 0, 0});
    // The second visit must change nothing; the counts of 1 below would be 2 if the goal reported
    // again.
    passThrough(sub, {0, 0, 50}, {10, 0, 0});
    EXPECT_EQ(log->count("Submarine REached target"), 1u);
    EXPECT_EQ(log->count("Submarine Popup LC"), 1u);
    EXPECT_TRUE(std::any_of(log->lines().begin(), log->lines().end(),
                            [](const engine::LogLine& l) { return l.text == "180"; }))
        << "the time bonus, 2 x 90 s, on a line of its own";
    EXPECT_EQ(level.buttonClick, GameState::levelWinState);
}

struct DistanceCase {
    float startDistance;
    int expectedMove;  // +1 nearer, 0 still, -1 farther
};

class AttackerDistance : public Actors, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(AttackerDistance, KeepsBetweenItsRetreatAndAwayDistances) {
    auto& sub = engine.world().createObject("Submarine1");
    auto& attacker = engine.world().createObject("Attacker");
    attacker.transform().setPosition({0, 0, GetParam().startDistance});
    auto& enemy = attacker.addComponent<Enemy>();
    enemy.Subplayer = &sub;
    // At speed 3 one tick moves the attacker 3 / 60 = 0.05 m, far more than the 1e-4 margin used
    // to tell moving from standing still.
    enemy.speed = 3.0f;
    enemy.awayDistance = 30.0f;
    enemy.RetratDistance = 10.0f;
    // Long enough that no shot is due in the single tick of this test.
    enemy.StartTimebtwShots = 100.0f;
    engine.tick();
    float d = attacker.transform().position().z;
    int moved = d < GetParam().startDistance - 1e-4f ? 1 : d > GetParam().startDistance + 1e-4f ? -1 : 0;
    EXPECT_EQ(moved, GetParam().expectedMove) << "from " << GetParam().startDistance << " to " << d;
}

// Beyond 30 m the attacker closes in and below 10 m it backs off. Both limits belong to the band
// where it holds still.
INSTANTIATE_TEST_SUITE_P(Distances, AttackerDistance,
                         ::testing::Values(DistanceCase{40, 1}, DistanceCase{20, 0}, DistanceCase{5, -1},
                                           DistanceCase{30, 0}, DistanceCase{10, 0}));

TEST_F(Actors, TheAttackerFiresEveryIntervalAndSlowsTimeOnceEvenThroughAPause) {
    testing_support::LogCapture log;
    int shells = 0;
    engine.templates().add("Shell", [&](engine::GameObject&) { ++shells; });
    engine::GameObject* mainCamPtr = nullptr;
    {
        // Built the way a level builds it: the fields are set before it wakes.
        auto scope = engine.world().construct();
        auto& sub = engine.world().createObject("Submarine1");
        mainCamPtr = &engine.world().createObject("MainCam");
        auto& attacker = engine.world().createObject("Attacker");
        attacker.transform().setPosition({0, 0, 20});
        auto& enemy = attacker.addComponent<Enemy>();
        enemy.Subplayer = &sub;
        enemy.MainCam = mainCamPtr;
        enemy.awayDistance = 30;
        enemy.RetratDistance = 10;
        enemy.StartTimebtwShots = 2.0f;
        enemy.projectile = "Shell";
    }
    engine::GameObject& mainCam = *mainCamPtr;
    // No tick has run yet: the attacker switches the camera object off as it wakes at the end of
    // the scope, which is why MainCam had to be set inside it.
    EXPECT_FALSE(mainCam.activeSelf());
    engine.runFor(1.9);
    EXPECT_EQ(shells, 0);
    engine.runFor(0.2);
    EXPECT_EQ(shells, 1) << "the first shot about 2 s after creation";
    engine.runFor(6.3);  // shots near 4, 6 and 8 s, each interval 2 s and up to a frame
    EXPECT_EQ(shells, 4);

    // Runs up to 18.4 s on the game clock, wherever the earlier runs ended. By the tick after that
    // the slow motion must have begun.
    engine.runFor(18.4 - engine.time().time());
    engine.tick();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.1f);
    EXPECT_TRUE(log->contains("PauseScale"));
    engine.runFor(1.0);  // 0.1 s of game time
    engine.time().setTimeScale(0.0f);  // the pause page
    engine.runFor(30.0);
    EXPECT_FALSE(log->contains("NormalScale")) << "the game clock stood still";
    engine.time().setTimeScale(1.0f);  // resumed
    // About 0.1 s of game time had passed before the pause, so this brings it to 0.55 s and the
    // next run to 0.65 s. Normal speed must return between the two, however long the pause was.
    engine.runFor(0.45);
    EXPECT_FALSE(log->contains("NormalScale"));
    engine.runFor(0.1);
    EXPECT_TRUE(log->contains("NormalScale"));
    EXPECT_TRUE(mainCam.activeSelf());
}

TEST_F(Actors, JetFlagsDecideFlightPointingAndLifetime) {
    auto& destination = engine.world().createObject(SceneNames::Object::Destination);
    // Lies on the x axis, so an arrow at the origin has to turn from facing along z to (1, 0, 0),
    // which cannot be mistaken for not turning.
    destination.transform().setPosition({50, 0, 0});
    auto& jet = engine.world().createObject("Jet");
    jet.addComponent<jetPlane>();
    engine::GameObject* arrowPtr = nullptr;
    {
        // The flags decide what the component does and how long it lives, so the arrow must wake
        // with them set. The plain jet above needs none and can wake at once.
        auto scope = engine.world().construct();
        arrowPtr = &engine.world().createObject("Arrow");
        auto& a = arrowPtr->addComponent<jetPlane>();
        a.isArrow = true;
        a.isBlastEffect = true;
    }
    engine::GameObject& arrow = *arrowPtr;
    engine::Ref<engine::GameObject> jetRef(&jet), arrowRef(&arrow);
    engine.runFor(1.0);
    // One frame of flight is 40 / 60, about 0.67 m, so the margin of 0.7 allows for one frame more
    // or less.
    EXPECT_NEAR(jet.transform().position().z, 40.0f, 0.7f) << "40 m a second along its nose";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(arrow.transform().forward(), glm::vec3(1, 0, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(arrow.transform().position(), glm::vec3(0), 1e-6f))) << "does not fly";
    engine.runFor(1.1);
    EXPECT_FALSE(arrowRef) << "a blast effect lives 2 s";
    EXPECT_TRUE(jetRef);
    // Brings the total to 10.1 s, just past the jet's life; the check before it was made at 2.1 s,
    // just past the arrow's.
    engine.runFor(8.0);
    EXPECT_FALSE(jetRef) << "a jet lives 10 s";
}

TEST_F(Actors, TheCameraShakesForFiveFramesThenFollowsAgain) {
    auto& camera = engine.world().createObject("Main Camera");
    camera.transform().setPosition({1, 2, 3});
    auto& follow = camera.addComponent<engine::SmoothFollow>();
    auto& shaker = camera.addComponent<jetPlane>();
    shaker.isMainCamera = true;
    engine.tick();
    shaker.ShakeCamera();
    // Following is switched off within the call itself, so the follow script cannot overwrite the
    // shaken position in the next frame.
    EXPECT_FALSE(follow.enabled());
    int shakingFrames = 0;
    // Counts the ticks after which following is still off; the tick that turns it back on ends the
    // loop uncounted. The cap of 10 keeps an endless shake from hanging the test.
    for (int i = 0; i < 10 && !follow.enabled(); ++i) {
        engine.tick();
        if (!follow.enabled()) ++shakingFrames;
        EXPECT_LE(glm::distance(camera.transform().position(), glm::vec3(1, 2, 3)), 0.1f + 1e-5f);
    }
    EXPECT_EQ(shakingFrames, 5);
    EXPECT_TRUE(follow.enabled());
}

TEST_F(Actors, TheStopSignGoesOffAtTheFirstDelayedCallEvenAfterASecondEntry) {
    auto& sign = engine.world().createObject("StopSign");
    sign.setActive(false);
    auto& zone = trigger("StopHere", {0, 0, 20});
    zone.addComponent<stopHereTriggerScript>().stop = &sign;
    // The tank is known by its object name, not its tag, which is Untagged here just as it is for
    // the dinghy below.
    auto& tank = mover(SceneNames::Object::TankCollider, "Untagged", {0, 0, 0});
    passThrough(tank, {0, 0, 20}, {0, 0, 0});
    EXPECT_TRUE(sign.activeSelf());
    engine.runFor(2.0);
    passThrough(tank, {0, 0, 20}, {0, 0, 0});
    EXPECT_TRUE(sign.activeSelf());
    // The two passes take 20 frames together, so the total since the first entry is 4.05 s. The
    // second entry came at about 2.17 s; had it restarted the delay, the sign would stay up until
    // about 6.17 s.
    engine.runFor(2.0 - 20.0 / 60.0 + 0.05);  // 4 s after the first entry
    EXPECT_FALSE(sign.activeSelf());
    auto& other = mover("Dinghy", "Untagged", {5, 0, 0});
    passThrough(other, {0, 0, 20}, {5, 0, 0});
    EXPECT_FALSE(sign.activeSelf()) << "only the tank's collider counts";
}

TEST_F(Actors, TheEnemySubmarineBurnsWhileTheCapsulePassesAndGoesFiveSecondsAfter) {
    testing_support::LogCapture log;
    auto& fire = engine.world().createObject("Fire");
    fire.setActive(false);
    auto& enemySub = trigger("EnemySub", {0, 0, 30});
    enemySub.addComponent<AISubmarineEnemy>().Fire = &fire;
    engine::Ref<engine::GameObject> ref(&enemySub);
    auto& capsule = mover(SceneNames::Object::Capsule, "Untagged", {0, 0, 0});
    // Moved by hand instead of with passThrough(), because the fire has to be looked at while the
    // capsule is still inside.
    capsule.transform().setPosition({0, 0, 30});
    engine.runFrames(5);
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_TRUE(log->contains("Particle generate"));
    capsule.transform().setPosition({0, 0, 0});
    // 4.8 s and then 5.2 s after the capsule has left, one on each side of the 5 s delay.
    engine.runFor(4.8);
    EXPECT_TRUE(ref);
    engine.runFor(0.4);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(fire.activeSelf());
    EXPECT_TRUE(log->contains("particle made false again"));
}

TEST_F(Actors, TriggersForTheCapsuleThePlayerAndHititsAct) {
    testing_support::LogCapture log;
    auto& reinforcement = engine.world().createObject("Enemy2");
    reinforcement.setActive(false);
    // The three zones lie at z = 30, x = 40 and z = -30, far enough apart that a pass through one
    // cannot touch another.
    trigger("NewEnemyZone", {0, 0, 30}).addComponent<OnDestroyNewEnemy>().Enemy2 = &reinforcement;

    auto& gates = engine.world().createObject("Gates");
    auto& animator = gates.addComponent<engine::Animator>();
    // Starts disabled, so finding it enabled later shows that the gate trigger switched it on.
    animator.setEnabled(false);
    trigger("GateZone", {40, 0, 0}).addComponent<GateOpen>().gates = &gates;

    auto& flames = engine.world().createObject("Vexflame");
    flames.setActive(false);
    auto& barrel = trigger("Barrel", {0, 0, -30});
    barrel.addComponent<OnHitExplosion>().Vexflame = &flames;
    engine::Ref<engine::GameObject> barrelRef(&barrel);
    // The line is there before any tick, so it is written while the component is being added.
    EXPECT_TRUE(log->contains("In start: Barrel"));

    auto& capsule = mover(SceneNames::Object::Capsule, "Untagged", {100, 0, 0});
    passThrough(capsule, {0, 0, 30}, {100, 0, 0});
    EXPECT_TRUE(reinforcement.activeSelf());

    // Sub, capsule and shell are parked 10 m apart in height at x = 100, clear of each other and
    // of all three zones.
    auto& sub = mover("Submarine1", SceneNames::Tag::Player, {100, 10, 0});
    passThrough(capsule, {40, 0, 0}, {100, 0, 0});
    EXPECT_FALSE(animator.enabled()) << "only the player opens the gates";
    passThrough(sub, {40, 0, 0}, {100, 10, 0});
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(log->contains("Enter"));

    // Anything that enters the barrel's zone is logged, but the capsule must not light the flames.
    // Only the shell, which carries the Hitit tag, does that.
    passThrough(capsule, {0, 0, -30}, {100, 0, 0});
    EXPECT_TRUE(log->contains("In trigger: Barrel"));
    EXPECT_FALSE(flames.activeSelf());
    auto& shell = mover("Shell", SceneNames::Tag::Hitit, {100, -10, 0});
    passThrough(shell, {0, 0, -30}, {100, -10, 0});
    EXPECT_TRUE(log->contains("FireOn"));
    EXPECT_TRUE(flames.activeSelf());
    // With the 10 frames of the shell's pass this makes about 1.77 s since it entered. By then the
    // barrel is gone and the flames are off again.
    engine.runFor(1.6);
    EXPECT_FALSE(barrelRef);
    EXPECT_FALSE(flames.activeSelf());
}

// Takes DAMAGE by name, as a test target of the turret.
struct DamageTaker : engine::Component {
    // A sum, so a second hit by the same press would show as 10 instead of 5.
    float taken = 0.0f;
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table = engine::MethodTable::of<DamageTaker>().method("DAMAGE", &DamageTaker::DAMAGE);
        return table;
    }
    void DAMAGE(float amount) { taken += amount; }
};

TEST_F(Actors, TheTestTurretSendsDamageToWhatItsRayHitsAndNothingElse) {
    testing_support::LogCapture log;
    // Two short presses, at 0.10 s and 0.50 s. The first run ends at 0.3 s and sees only the
    // first; the second ends at 0.8 s and takes in the other.
    engine.setInputBackend(engine::ScriptedInputBackend::fromString(
        "0.10 pointer down 0\n0.15 pointer up 0\n0.50 pointer down 0\n0.55 pointer up 0\n", "turret.input"));
    auto& turret = engine.world().createObject("Turret");
    turret.addComponent<TurretControleer>().Damage = 5.0f;
    auto& target = engine.world().createObject("Target");
    target.transform().setPosition({0, 0, 20});
    target.addComponent<engine::BoxCollider>(glm::vec3(4.0f));
    auto& taker = target.addComponent<DamageTaker>();
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(taker.taken, 5.0f);
    // Removes only the component. The target and its collider stay, so the second shot still hits
    // something, but nothing there answers to DAMAGE.
    engine.world().destroy(taker);  // a target without the method
    engine.runFor(0.5);
    EXPECT_FALSE(std::any_of(log->lines().begin(), log->lines().end(),
                             [](const engine::LogLine& l) { return l.level >= engine::LogLevel::Warning; }))
        << "receivers without DAMAGE are skipped quietly";
}

TEST_F(Actors, LookAtEnemyKeepsFacingItsTarget) {
    auto& target = engine.world().createObject("Ship");
    target.transform().setPosition({10, 0, 0});
    auto& gun = engine.world().createObject("Gun");
    gun.addComponent<LookAtEnemy>().TargetEnemy = &target;
    engine.tick();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(gun.transform().forward(), glm::vec3(1, 0, 0), 1e-4f)));
    // Only the target moves; the gun is left alone, so the new direction shows that the aim is
    // renewed as the target moves.
    target.transform().setPosition({0, 0, -10});
    engine.tick();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(gun.transform().forward(), glm::vec3(0, 0, -1), 1e-4f)));
}

TEST_F(Actors, LookAtEnemyFindsItsTargetByTagWhenItWakes) {
    auto& gun = engine.world().createObject("Gun");
    // Only a tag is given and no target, so the gun has to look the object up itself.
    gun.addComponent<LookAtEnemy>().targetTag = "Player";
    auto& sub = engine.world().createObject("Submarine");
    sub.setTag("Player");
    sub.setActive(false);
    sub.transform().setPosition({0, 0, 10});
    engine.tick();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(gun.transform().forward(), glm::vec3(0, 0, 1), 1e-4f))) << "nothing to aim at yet";
    sub.transform().setPosition({-10, 0, 0});
    // The submarine existed before but was inactive and so was not found. The gun must keep
    // searching after it wakes, or it would miss a target that becomes active only now.
    sub.setActive(true);
    engine.tick();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(gun.transform().forward(), glm::vec3(-1, 0, 0), 1e-4f)));
}

}  // namespace
