// The set-piece templates as a level file places them: each, in a small level
// with a submarine sailing through it, does what its component promises, and
// the loader refuses a bad field of each naming the file, entry and field.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <glm/gtx/vector_angle.hpp>

#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/OnDestroyNewEnemy.h"
#include "tests/engine/core/Recorder.h"

namespace {

// Adds up the damage it is sent, so the turret test can put it on a wall and read what a shot
// delivered. A second hit would show in the sum: two hits of 7 leave 14, not 7.
struct DamageTaker : engine::Component {
    float taken = 0.0f;
    const engine::MethodTable& methods() const override {
        // The table is returned by reference, so it has to outlive the call. It is built on the
        // first call and shared by later ones, as it describes the class and not one object. The
        // text "DAMAGE" is the name the method is published under, so it must match what callers
        // send.
        static const engine::MethodTable table = engine::MethodTable::of<DamageTaker>().method("DAMAGE", &DamageTaker::DAMAGE);
        return table;
    }
    void DAMAGE(float amount) { taken += amount; }
};

// A level of a submarine at (0, 22, -40), heading +z, and a case's own objects.
std::string level(const std::string& objects, bool withSubmarine = true) {
    // The camera and the submarine come first, so a case's own first object is objects[2], or
    // objects[1] when withSubmarine is false. The entries expected by the BadActor cases count on
    // this; another fixed object here would shift them all.
    return R"({ "countdown": 120, "spawn": { "position": [0, 22, -40] }, "objects": [
        { "template": "Marker", "name": "Gameplay Camera", "position": [0, 30, -60] })" +
           std::string(withSubmarine ? R"(, { "template": "Submarine1", "name": "Sub", "at": "spawn" })" : "") +
           (objects.empty() ? "" : ", " + objects) + "] }";
}

// Gives each case a fresh engine with physics and the level templates registered, and an empty
// world until build() is called. Templates must be registered before build(), because parsing
// checks the level's template names against them.
class ActorTemplates : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it: the engine never outlives a module
    // it was given.
    engine::PhysicsWorld physics;
    engine::Engine engine;
    ActorTemplates() {
        engine.addModule(physics);
        content::registerLevelTemplates(engine.templates());
    }
    // Parses the text with an empty base, then builds the plan into the world. A LevelFileError
    // from either step passes through to the caller, which is what the BadActorFields cases catch.
    // "Level7.json" is the file name they expect in it.
    void build(const std::string& text) {
        content::LevelPlan plan = content::LevelFile::parse("", "base.json", text, "Level7.json", 7,
                                                            {&engine.templates(), &content::levelFields()});
        // The scope stays open until build() returns, so the whole level is constructed inside it,
        // including objects that name others placed later, as an ambush line names its jet.
        auto scope = engine.world().construct();
        content::LevelFile::build(plan, engine.world(), engine.templates());
    }
    // Looks up a root by name and, after the first slash, a part below it: "Hunter/Fire" finds
    // "Hunter" in the world and then "Fire" under its transform. A part that is switched off is
    // still found this way, as "Halt/Stop" is, while a root that is switched off is not.
    engine::GameObject& find(const char* path) {
        const std::string p(path);
        const size_t slash = p.find('/');
        engine::GameObject* root = engine.world().find(p.substr(0, slash));
        EXPECT_NE(root, nullptr) << path;
        if (slash == std::string::npos) return *root;
        engine::Transform* t = root->transform().find(p.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // Holds the boat in the hand: no engine, no drift, moved where a case says.
    engine::GameObject& heldSubmarine() {
        engine::GameObject& sub = find("Sub");
        auto* body = sub.getComponent<engine::RigidBody>();
        // A kinematic body is not moved by forces or gravity, so the boat's position is exactly
        // what sail() sets.
        body->setKinematic(true);
        return sub;
    }
    // Sails the held boat along +z at `speed` m/s for `seconds`, calling `each` after every frame.
    void sail(engine::GameObject& sub, float speed, double seconds, const std::function<void()>& each = {}) {
        // The step assumes frames of 1/60 s: at 10 m/s the boat moves about 0.167 m a frame, so
        // from z = -40 it is at z = 0 after 4 s. It stays where it is once the run ends.
        engine.runFor(seconds, [&] {
            sub.transform().setPosition(sub.transform().position() + glm::vec3(0, 0, speed / 60.0f));
            if (each) each();
        });
    }
};

TEST_F(ActorTemplates, TheEnemySubmarineBurnsAsTheBoatBrushesPastAndGoesFiveSecondsAfterItLeft) {
    build(level(R"({ "template": "EnemySubmarine", "name": "Hunter", "position": [3, 22, 0] })"));
    // A Ref turns false when its object is destroyed, which is how the end of this test sees the
    // submarine go. The plain reference to its fire may be used only while the submarine still
    // exists.
    engine::Ref<engine::GameObject> hunter = &find("Hunter");
    engine::GameObject& fire = find("Hunter/Fire");
    engine::GameObject& sub = heldSubmarine();
    double lit = -1.0;
    // 10 m/s from z = -40: the boat reaches the 19 m zone round z = 0 at about 3 s and has left it by 5.5 s.
    sail(sub, 10.0f, 6.0, [&] {
        // Keeps the time of the first burning frame only. If the fire never lights, lit stays at
        // -1 and the assertion below fails.
        if (lit < 0 && fire.activeSelf()) lit = engine.world().time().time();
    });
    ASSERT_GT(lit, 2.5) << "aflame as the boat came by";
    EXPECT_LT(lit, 3.6);
    EXPECT_TRUE(fire.activeSelf());
    // This brings the clock to 9 s. With the boat gone from the zone by 5.5 s, removal is due by
    // about 10.5 s, so the check here falls before it and the one at 12 s after it.
    engine.runFor(3.0);
    EXPECT_TRUE(hunter) << "still there within 5 s of the pass";
    engine.runFor(3.0);
    EXPECT_FALSE(hunter) << "gone 5 s after the boat left";
}

TEST_F(ActorTemplates, AnAmbushLineWakesItsJetWhichFliesOverAndIsGoneTenSecondsLater) {
    build(level(R"({ "template": "AmbushLine", "name": "Line", "position": [0, 20, 0],
                     "fields": { "OnDestroyNewEnemy": { "Enemy2": "Jet" } } },
                   { "template": "FlybyJet", "name": "Jet", "active": false, "position": [-60, 45, 30], "rotation": [0, 90, 0] })"));
    engine::Ref<engine::GameObject> jet = find("Line").getComponent<OnDestroyNewEnemy>()->Enemy2;  // off: find misses it
    ASSERT_TRUE(jet);
    engine::GameObject& sub = heldSubmarine();
    // Three seconds at 10 m/s bring the boat to z = -10, short of the line at z = 0. The next two
    // carry it across to z = 10.
    sail(sub, 10.0f, 3.0);
    EXPECT_FALSE(jet->activeSelf()) << "the boat has not reached the line";
    double woke = -1.0;
    sail(sub, 10.0f, 2.0, [&] {
        if (woke < 0 && jet && jet->activeSelf()) woke = engine.world().time().time();
    });
    ASSERT_GT(woke, 3.0);
    // Measured from wherever the jet is now, since it has been flying since it woke. Its placed
    // turn of 90 degrees about y points its forward from +z to +x, so one second at 40 m/s shows
    // as 40 m in x and none in z.
    const glm::vec3 from = jet->transform().position();
    engine.runFor(1.0);
    ASSERT_TRUE(jet);
    const glm::vec3 moved = jet->transform().position() - from;
    EXPECT_NEAR(moved.x, 40.0f, 1.0f) << "along its placed heading at 40 m/s";
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
    // Runs up to 9.5 s after the waking, whenever that was. Had it woken at 4 s, the clock now at
    // 6 s would run 7.5 s more to 13.5 s; the extra second below then passes the ten-second mark.
    engine.runFor(woke + 9.5 - engine.world().time().time());
    EXPECT_TRUE(jet);
    engine.runFor(1.0);
    EXPECT_FALSE(jet);
}

TEST_F(ActorTemplates, AFuelBargeBurnsOnlyWhenAHititRoundStrikesItAndIsGoneAfterwards) {
    build(level(R"({ "template": "FuelBarge", "name": "Barge", "position": [0, 28, 20] })"));
    engine::Ref<engine::GameObject> barge = &find("Barge");
    engine::GameObject& flames = find("Barge/Vexflame");
    // Called only to hold the boat still; the returned reference is not needed.
    heldSubmarine();
    // Fires a round level along +z from z = 0 at the barge at z = 20. With gravity off it keeps
    // its height of 29.5, and at 40 m/s it covers the 20 m in at most half a second.
    auto fire = [&](const char* round) {
        engine::GameObject* shot = engine.instantiate(round, {0, 29.5f, 0});
        auto* body = shot->getComponent<engine::RigidBody>();
        body->setUseGravity(false);
        body->setVelocity({0, 0, 40});
    };
    fire("SmallGunBullet");  // untagged: it strikes the hull and nothing burns
    engine.runFor(1.0);
    EXPECT_FALSE(flames.activeSelf());
    fire("Shell");
    bool burned = false;
    // Looks at each frame, because the flames may be lit at any moment of this second. The barge
    // is tested first: once it is destroyed, the flames reference must not be touched.
    engine.runFor(1.0, [&] { burned = burned || (barge && flames.activeSelf()); });
    EXPECT_TRUE(burned);
    EXPECT_TRUE(barge) << "burning for 1.5 s";
    // The shell struck within 0.5 s of being fired and the barge burns for 1.5 s, so it is gone by
    // the end of this second, 2 s after the shot.
    engine.runFor(1.0);
    EXPECT_FALSE(barge);
}

TEST_F(ActorTemplates, TheStopSignShowsForFourSecondsWhenTheBoatSailsIn) {
    build(level(R"({ "template": "StopSign", "name": "Halt", "position": [0, 22, 0] })"));
    engine::GameObject& sign = find("Halt/Stop");
    engine::GameObject& sub = heldSubmarine();
    EXPECT_FALSE(sign.activeSelf());
    double shown = -1.0;
    sail(sub, 10.0f, 4.5, [&] {
        if (shown < 0 && sign.activeSelf()) shown = engine.world().time().time();
    });
    ASSERT_GT(shown, 2.8) << "the boat's tankCollider reaches it at about 3.3 s";
    // Stops 3.8 s after the sign appeared. If it showed at 3.3 s, this runs from 4.5 s to 7.1 s,
    // and the 0.4 s below ends at 7.5 s, so the two checks lie on either side of the four seconds.
    engine.runFor(shown + 3.8 - engine.world().time().time());
    EXPECT_TRUE(sign.activeSelf());
    engine.runFor(0.4);
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(ActorTemplates, TheAttackerClosesInFiresHomingTorpedoesAtTheBoatAndFilmsItThroughItsOwnCamera) {
    build(level(R"({ "template": "Attacker", "name": "Drone", "position": [0, 22, 60],
                     "fields": { "Enemy": { "MainCam": "Gameplay Camera", "awayDistance": 40, "RetratDistance": 20, "speed": 8 } } })"));
    engine::GameObject& sub = find("Sub");  // a free body: a moved torpedo meets only bodies that move themselves
    engine::GameObject& drone = find("Drone");
    engine::GameObject& view = find("Drone/EnemyCam");
    // Read from the component because the attacker has already switched this camera off, and a
    // search of the world by name would miss it.
    engine::GameObject* gameplay = drone.getComponent<Enemy>()->MainCam.get();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_FALSE(gameplay->activeSelf()) << "the attacker takes the view";
    EXPECT_TRUE(view.activeSelf());
    // Must be in place before the run, as the hits are counted from the lines logged during it.
    testing_support::LogCapture log;
    int torpedoes = 0;
    engine::Ref<engine::GameObject> running;
    engine.runFor(10.0, [&] {
        engine::GameObject* t = engine.world().find("AttackerTorpedo(Clone)");
        // A torpedo lives for many frames, so it is counted only when it differs from the last one
        // seen. After that one is destroyed the Ref gives null, and the next torpedo counts as
        // new.
        if (t && t != running.get()) {
            ++torpedoes;
            running = t;
        }
        // A strike holds the hull still until the level controller lets it go; this level has none.
        if (auto* body = sub.getComponent<engine::RigidBody>(); body->isKinematic()) {
            // Done after each frame so that the hull is a moving body again before the next
            // torpedo arrives; left kinematic, it would not be met and the second hit would be
            // lost. Only turning about y stays free, so a strike cannot roll or pitch the boat.
            body->setKinematic(false);
            body->setConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
        }
    });
    // With no level controller in this small level, a strike on the hull is reported as a warning.
    const long hits = std::count_if(log->lines().begin(), log->lines().end(), [](const engine::LogLine& l) {
        return l.text.find("AttackerTorpedo(Clone) struck Sub") != std::string::npos;
    });
    // The drone starts at z = 60 and the boat at z = -40. Closing the 60 m down to its away
    // distance at 8 m/s takes 7.5 s, so the 10 s run leaves it time to arrive and hold.
    const float d = glm::distance(drone.transform().position(), sub.transform().position());
    EXPECT_NEAR(d, 40.0f, 0.5f) << "closed in from 100 m and holds at its away distance";
    EXPECT_EQ(torpedoes, 2) << "one every 4 s";
    EXPECT_EQ(hits, 2) << "each ran into the boat";
    const glm::vec3 look = glm::normalize(sub.transform().position() - view.transform().position());
    // A dot product of 0.999 between unit vectors allows an angle of about 2.6 degrees.
    EXPECT_GT(glm::dot(view.transform().forward(), look), 0.999f) << "its camera is on the boat";
}

TEST_F(ActorTemplates, TheSentryTheArrowAndTheTurretTurnAndAimAsPlaced) {
    build(level(R"({ "template": "Sentry", "name": "Watcher", "position": [20, 32, 0] },
                   { "template": "Marker", "name": "Destination", "position": [-30, 22, 100] },
                   { "template": "WayArrow", "name": "Pointer", "position": [0, 26, 0] },
                   { "template": "PracticeTurret", "name": "Range", "position": [0, 30, -40], "rotation": [0, 90, 0],
                     "fields": { "TurretControleer": { "Damage": 7 } } },
                   { "template": "Wall", "name": "Butt", "position": [30, 30, -40], "fields": { "Block": { "size": [2, 6, 6] } } })"));
    // The wall stands at the turret's height and z, 30 m along +x, so only a ray that follows the
    // placed turn of 90 degrees reaches this component.
    auto& taker = find("Butt").addComponent<DamageTaker>();
    // The key is held for 0.05 s, about three frames, and the total must still equal the placed
    // Damage of 7: one press is one shot.
    engine.setInputBackend(engine::ScriptedInputBackend::fromString("0.50 key down LeftControl\n0.55 key up LeftControl\n",
                                                                    "fire.input"));
    engine::GameObject& sub = heldSubmarine();
    // Gives the cosine of the angle between an object's forward and the direction to the target: 1
    // when it faces it exactly, 0 when side-on.
    auto facing = [](engine::GameObject& o, glm::vec3 target) {
        return glm::dot(o.transform().forward(), glm::normalize(target - o.transform().position()));
    };
    sail(sub, 10.0f, 2.0);
    EXPECT_GT(facing(find("Watcher/Head"), sub.transform().position()), 0.999f);
    EXPECT_GT(facing(find("Pointer"), find("Destination").transform().position()), 0.999f);
    EXPECT_FLOAT_EQ(taker.taken, 7.0f) << "its ray went down the barrel, +x as placed";
}

// Every set-piece component is used by some shipped level, so none is left
// as code that no player meets.
TEST_F(ActorTemplates, EveryActorAppearsInSomeShippedLevel) {
    const auto folders = content::ContentFolders::search();
    // Works in two passes: first the template names placed in the shipped levels, then the
    // component classes those templates carry. Sets drop the repeats, so each template is built
    // once however many levels use it.
    std::set<std::string> templates, classes;
    for (int n : content::LevelFile::levelNumbers(folders))
        for (const content::Placement& p :
             content::LevelFile::load(folders, n, {&engine.templates(), &content::levelFields()}).placements)
            templates.insert(p.templateName);
    for (const std::string& name : templates) {
        engine::GameObject* o = engine.instantiate(name, {0, -500, 0});
        ASSERT_NE(o, nullptr) << name;
        // Walks the whole object tree with a stack, since a component may sit on a part and not on
        // the root, as LookAtEnemy sits on a sentry's Head.
        std::vector<engine::GameObject*> stack{o};
        while (!stack.empty()) {
            engine::GameObject* node = stack.back();
            stack.pop_back();
            for (const auto& c : node->components()) classes.insert(c->fields().className());
            for (engine::Transform* child : node->transform().children()) stack.push_back(&child->gameObject());
        }
    }
    // These are class names as fields().className() reports them, not template names. A new
    // set-piece component is covered only once it is added here.
    for (const char* actor : {"Enemy", "jetPlane", "AISubmarineEnemy", "OnDestroyNewEnemy", "OnHitExplosion",
                              "stopHereTriggerScript", "LookAtEnemy", "TurretControleer"})
        EXPECT_TRUE(classes.count(actor)) << actor << " is in no level";
}

// One level the loader must refuse, and what the error must say. The entry and field are compared
// whole, as in "objects[2] 'A'" and "fields.Enemy.speed", while the problem need only occur
// somewhere in the message.
struct BadActor {
    const char* name;
    std::string objects;
    std::string entry, field, problem;
    bool withSubmarine = true;
};
// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadActor& c) { return out << c.name; }

class BadActorFields : public ActorTemplates, public ::testing::WithParamInterface<BadActor> {};

TEST_P(BadActorFields, AreRefusedNamingTheFileTheEntryAndTheField) {
    const BadActor& c = GetParam();
    try {
        build(level(c.objects, c.withSubmarine));
        // Reached only if the level was built without an error. FAIL() returns from the test and
        // throws nothing, so the handler below does not catch it. An exception of another type is
        // not caught either and fails the test.
        FAIL() << "no error for " << c.name;
    } catch (const content::LevelFileError& e) {
        EXPECT_EQ(e.file(), "Level7.json") << e.what();
        EXPECT_EQ(e.entry(), c.entry) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// The last argument turns each case's name into the end of its test name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EachTemplate, BadActorFields,
    ::testing::Values(
        BadActor{"AttackerWithoutCamera", R"({ "template": "Attacker", "name": "A" })", "objects[2] 'A'",
                 "fields.Enemy.MainCam", "is required"},
        BadActor{"AttackerFiringNothing",
                 R"({ "template": "Attacker", "name": "A", "fields": { "Enemy": { "MainCam": "Gameplay Camera", "projectile": "Pebble" } } })",
                 "objects[2] 'A'", "fields.Enemy.projectile", "'Pebble', which is no template"},
        BadActor{"AttackerNegativeSpeed",
                 R"({ "template": "Attacker", "name": "A", "fields": { "Enemy": { "MainCam": "Gameplay Camera", "speed": -3 } } })",
                 "objects[2] 'A'", "fields.Enemy.speed", "must lie between"},
        BadActor{"SubmarineWithoutFire", R"({ "template": "EnemySubmarine", "name": "E", "fields": { "AISubmarineEnemy": { "Fire": null } } })",
                 "objects[2] 'E'", "fields.AISubmarineEnemy.Fire", "is required"},
        BadActor{"SubmarineWithNoCapsuleInTheScene", R"({ "template": "EnemySubmarine", "name": "E" })", "objects[1] 'E'",
                 "fields.AISubmarineEnemy.Fire", "needs an object named \"Capsule\"", false},
        BadActor{"AmbushBringingNothing", R"({ "template": "AmbushLine", "name": "L" })", "objects[2] 'L'",
                 "fields.OnDestroyNewEnemy.Enemy2", "is required"},
        BadActor{"AmbushOfAnEnemyAlreadyThere",
                 R"({ "template": "AmbushLine", "name": "L", "fields": { "OnDestroyNewEnemy": { "Enemy2": "J" } } },
                    { "template": "FlybyJet", "name": "J" })",
                 "objects[2] 'L'", "fields.OnDestroyNewEnemy.Enemy2", "'J', which starts switched on"},
        BadActor{"BargeFlamesElsewhere", R"({ "template": "FuelBarge", "name": "B", "fields": { "OnHitExplosion": { "Vexflame": "Smoke" } } })",
                 "objects[2] 'B'", "fields.OnHitExplosion.Vexflame", "names 'Smoke', but no object is placed"},
        BadActor{"StopSignWithoutSign", R"({ "template": "StopSign", "name": "S", "fields": { "stopHereTriggerScript": { "stop": null } } })",
                 "objects[2] 'S'", "fields.stopHereTriggerScript.stop", "is required"},
        BadActor{"SentryLookingAtNothing",
                 R"({ "template": "Sentry", "name": "W", "parts": { "Head": { "fields": { "LookAtEnemy": { "targetTag": "" } } } } })",
                 "objects[2] 'W'", "parts.Head.fields.LookAtEnemy.TargetEnemy", "has nothing to look at"},
        BadActor{"TurretOnAnUnknownButton",
                 R"({ "template": "PracticeTurret", "name": "T", "fields": { "TurretControleer": { "ButtonName": "Fire9" } } })",
                 "objects[2] 'T'", "fields.TurretControleer.ButtonName", "Fire1"},
        BadActor{"ArrowWithoutDestination", R"({ "template": "WayArrow", "name": "P" })", "objects[2] 'P'",
                 "fields.jetPlane.isArrow", "needs an object named \"Destination\""},
        BadActor{"JetFlagAsText", R"({ "template": "FlybyJet", "name": "J", "fields": { "jetPlane": { "isBlastEffect": "yes" } } })",
                 "objects[2] 'J'", "fields.jetPlane.isBlastEffect", "must be true or false"}),
    [](const ::testing::TestParamInfo<BadActor>& info) { return std::string(info.param.name); });

}  // namespace
