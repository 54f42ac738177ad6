/*
 * Runs enemy ships in a full engine with physics, navigation and a headless display, and checks
 * how they chase, alert one another, fire, take damage, sink, pay out and draw their health bars.
 * The fixture builds a sea, an enemy group and a submarine. A test adds ships, bakes the mesh if
 * it needs one, moves the submarine and advances frames. Ships measure the player during a frame,
 * so a new position shows its effect only after a tick. Bullets are recorded as their template
 * builds them, while damage is given directly as a weapon word.
 */
#include "game/enemies/EnemyScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/core/Coins.h"
#include "game/core/StoredKeys.h"

namespace {

// What a ship's bullet template needs of its component until the bullet's
// own behaviour is there: a damage field the shooter writes.
class TestBullet : public engine::Component {
public:
    float damageValue = 0.0f;
    static const engine::FieldTable& fieldTable() {
        // The shooter cannot know this type, which is local to the tests, so it reaches the damage
        // through the field table. The name "damageValue" must stay as it is or the bullet arrives
        // with 0.
        static const engine::FieldTable table =
            engine::FieldTable::of<TestBullet>("TestBullet").field("damageValue", &TestBullet::damageValue);
        return table;
    }
    const engine::FieldTable& fields() const override { return fieldTable(); }
};

// Counts the alerts that reach the enemy group.
class AlertListener : public engine::Component {
public:
    int heard = 0;
    void myStatus(engine::Ref<engine::GameObject>) { ++heard; }
    const engine::MethodTable& methods() const override {
        // The alert is delivered by method name. A listener placed on the group itself therefore
        // hears one call for each alert sent, whatever the number of ships under the group.
        static const engine::MethodTable table =
            engine::MethodTable::of<AlertListener>().method("myStatus", &AlertListener::myStatus);
        return table;
    }
};

// One bullet as its template built it, with the game time of that moment. The bullet belongs to
// the world, so the pointer is good only while the object lives there.
struct Shot {
    double time;
    engine::GameObject* bullet;
};

// The pointers group and sub refer to objects of the current scene. Whatever loads another scene
// has to run buildSea() again, or they would still point into the old one.
class Ships : public ::testing::Test {
protected:
    // The order of these members matters. C++ destroys them in reverse, so the display goes first,
    // then the engine it was built on, and the two modules given to the engine outlive it.
    engine::PhysicsWorld physics;
    // Coarse cells: open water bakes in a few milliseconds.
    engine::NavigationWorld navigation{engine::NavMeshSettings{.cellSize = 1.0f, .cellHeight = 0.5f}};
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    engine::GameObject* group = nullptr;
    engine::GameObject* sub = nullptr;
    std::vector<Shot> shots;

    void SetUp() override {
        GameEnums::resetRunValues();
        engine.addModule(physics);
        engine.addModule(navigation);
        engine.input().setScreenSize(1280, 800);
        // Registered before a ship can fire, since ships name their bullet by this template. The
        // builder runs for every bullet made, so shots lists them in firing order. The bullet gets
        // no movement of its own and stays where it was placed.
        engine.templates().add("ShipBullet", [this](engine::GameObject& bullet) {
            bullet.addComponent<TestBullet>();
            shots.push_back({engine.time().time(), &bullet});
        });
        buildSea();
    }

    // Called by SetUp and again by openScene for each loaded scene. It assigns group and sub anew,
    // so a ship made afterwards is parented to the group of the scene now open.
    void buildSea() {
        // The open sea, 400 m across.
        auto& sea = engine.world().createObject("Sea");
        sea.addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable, glm::vec3(400, 1, 400));
        group = &engine.world().createObject(SceneNames::Object::EnemyGroup);
        sub = &engine.world().createObject("Submarine");
        sub->setTag(SceneNames::Tag::Player);
        sub->transform().setPosition({0, 0.5f, 190});  // far from every ship
    }

    // Opens a scene of this name with the same sea, so the payout reads it.
    void openScene(const std::string& name) {
        engine.registerScene(name, [this](engine::Engine&) { buildSea(); });
        ASSERT_TRUE(engine.loadSceneNow(name));
    }

    // Puts the submarine at `offset` from where the ship floats on the mesh,
    // so a distance is exact.
    void placePlayer(const EnemyScript& e, glm::vec3 offset) {
        sub->transform().setPosition(e.transform().position() + offset);
    }

    GameManger& levelController(int tankNo = 0) {
        // Set before the controller is created, because the controller takes its own tankNo from
        // this value. The damage tests check after a tick that it arrived, since bigGun and
        // smallGun damage depends on it.
        GameEnums::i_CurrentTrainSelected = tankNo;
        auto& level = engine.world().createObject("GameManger").addComponent<GameManger>();
        return level;
    }

    // A ship as a template builds it: the fields are set before it wakes.
    EnemyScript& ship(const char* name, glm::vec3 at, float shield = 1.0f) {
        // Held until the function returns, so the ship does not wake half built. Tests that change
        // a field on the returned reference do so after waking but before the next tick.
        auto scope = engine.world().construct();
        auto& o = engine.world().createObject(name, &group->transform());
        o.setTag(SceneNames::Tag::Enemy);
        o.transform().setPosition(at);
        o.addComponent<engine::NavMeshAgent>().setSpeed(10.0f);
        o.addComponent<engine::BoxCollider>(glm::vec3(4, 2, 10));
        auto& pivot = engine.world().createObject("Turret", &o.transform());
        pivot.transform().setLocalPosition({0, 2, 0});
        auto& muzzle = engine.world().createObject("Muzzle", &pivot.transform());
        // The muzzle hangs 3 m ahead of the turret pivot, so turning the pivot towards the
        // submarine swings the muzzle round with it. The firing test compares both the bullet's
        // position and the aim with this point.
        muzzle.transform().setLocalPosition({0, 0, 3});
        auto& intact = engine.world().createObject("Hull", &o.transform());
        auto& wreck = engine.world().createObject("Wreck", &o.transform());
        wreck.setActive(false);
        auto& smoke = engine.world().createObject("Smoke", &o.transform());
        smoke.setActive(false);
        auto& e = o.addComponent<EnemyScript>();
        e.enemyBullet = "ShipBullet";
        e.bulletRotationPoint = &pivot;
        e.bulletGemerationPoint = &muzzle;
        e.detectDistance = 100;
        e.gunBarrelDetectionDistance = 50;
        e.reloadTime = 3;
        e.enemyShootingStrength = 7.5f;
        // The shield divides the damage, and the ship is lost at 60. With the default of 1 a
        // single bigGun hit from submarine 0 sinks it, while a shield of 4 takes 15 a hit and
        // survives three.
        e.enemySheild = shield;
        e.destroySubmarine = &intact;
        e.crackSubmarine = &wreck;
        e.dhumado = &smoke;
        // The size is what the drawn bar is measured against: 60 pixels wide, one for each point
        // of damage the ship can take, and 20 high.
        e.greenBar = engine::Texture::solid("Green", engine::Color::green(), 60, 20);
        e.redBar = engine::Texture::solid("Red", engine::Color::red(), 60, 20);
        return e;
    }

    void bake() { ASSERT_TRUE(navigation.bake(engine.world())); }
    // Compares x and z only, to within 0.1 m, because the height of a destination on the mesh need
    // not equal the height of the point asked for.
    static bool headsFor(const EnemyScript& e, glm::vec3 p) {
        glm::vec3 d = e.agent->destination();
        return std::abs(d.x - p.x) < 0.1f && std::abs(d.z - p.z) < 0.1f;
    }
};

struct ChaseCase {
    float playerDistance;
    bool chases;
};

class ShipChase : public Ships, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ShipChase, ChasesFromItsDetectDistanceOverTheMesh) {
    const ChaseCase& c = GetParam();
    auto& e = ship("Ship", {0, 0.5f, 0});
    e.detectDistance = 100;
    // Gun range 0 keeps firing out of this test, so only the chase is seen.
    e.gunBarrelDetectionDistance = 0;
    bake();
    // This tick comes before the submarine is placed, so that the ship has settled on the mesh and
    // the distance is taken from its final position.
    engine.tick();
    placePlayer(e, {c.playerDistance, 0, 0});
    engine.tick();
    EXPECT_FLOAT_EQ(e.enemyDistance, c.playerDistance);
    EXPECT_EQ(headsFor(e, sub->transform().position()), c.chases);
    // At a speed of 10 the ship could cover about 20 m in 2 s. Asking for more than 5 leaves room
    // for it to turn and pick up speed.
    engine.runFor(2.0);
    const float moved = e.transform().position().x;
    if (c.chases)
        EXPECT_GT(moved, 5.0f) << "the agent carries the ship towards the submarine";
    else
        EXPECT_NEAR(moved, 0.0f, 0.01f) << "no patrol: an idle ship stays where it was placed";
}

// The detect distance is inclusive: with 100 set, a submarine at exactly 100 m is chased and one
// at 100.5 m is not.
INSTANTIATE_TEST_SUITE_P(Distances, ShipChase,
                         ::testing::Values(ChaseCase{100.0f, true}, ChaseCase{99.0f, true},
                                           ChaseCase{100.5f, false}));

TEST_F(Ships, TheFirstHitAlertsTheGroupAndShipsWithin80mJoinTheChase) {
    auto& listener = group->addComponent<AlertListener>();
    auto& hit = ship("Hit", {0, 0.5f, 0}, 4.0f);
    auto& near = ship("Near", {79.5f, 0.5f, 0});
    auto& edge = ship("Edge", {0, 0.5f, -80});
    auto& stays = ship("Stays", {-40, 0.5f, 0});
    stays.dontMoveEnemyWhenInRange = true;
    // With no detection of their own the ships can only move because of the alert. Near stands
    // 79.5 m from the struck ship and Edge exactly 80 m, one on each side of the limit.
    for (EnemyScript* e : {&hit, &near, &edge, &stays}) e->detectDistance = 0;
    bake();
    engine.tick();

    // With a shield of 4 this hit adds 15 of the 60 that sink a ship, so Hit is still alive for
    // its second hit below.
    hit.enemyHelathBar("bigGun");
    EXPECT_TRUE(near.enemyHit);
    EXPECT_EQ(near.otherEnemy.get(), &hit.gameObject());
    EXPECT_FALSE(hit.inRange) << "confirmed on the next frame, not at the hit";
    engine.tick();
    const glm::vec3 target = sub->transform().position();
    EXPECT_TRUE(hit.inRange) << "the hit ship hears its own alert at distance 0";
    EXPECT_TRUE(headsFor(hit, target));
    EXPECT_TRUE(near.inRange);
    EXPECT_TRUE(headsFor(near, target));
    EXPECT_FALSE(edge.inRange) << "exactly 80 m is out of the alert";
    EXPECT_FALSE(edge.enemyHit) << "the alert is dropped";
    EXPECT_FALSE(headsFor(edge, target));
    EXPECT_TRUE(stays.inRange);
    EXPECT_FALSE(headsFor(stays, target)) << "a ship told to stay does not join";

    hit.enemyHelathBar("bigGun");
    EXPECT_EQ(listener.heard, 1) << "a second hit sends no alert";
    EXPECT_FALSE(hit.enemyHit) << "a hit clears the pending alert";
    // The small gun is used because Near has a shield of 1: it adds only a fraction of a point,
    // where bigGun would sink the ship outright.
    near.enemyHelathBar("smallGun");
    EXPECT_EQ(listener.heard, 2) << "each ship alerts at its own first hit";
}

TEST_F(Ships, WithoutAGroupTheHitStillCounts) {
    group->setActive(false);
    auto& loose = engine.world().createObject("Loose");
    loose.setTag(SceneNames::Tag::Enemy);
    // This ship has no agent, collider, turret or bar textures and no active group to alert, and
    // there is no level controller. The hit must still add 60 / 2 = 30 and mark the first hit as
    // spent.
    auto& lone = loose.addComponent<EnemyScript>();
    lone.enemySheild = 2.0f;
    engine.tick();
    lone.enemyHelathBar("bigGun");
    EXPECT_FLOAT_EQ(lone.greenBarWidth, 30.0f);
    EXPECT_TRUE(lone.onlyOnce);
}

TEST_F(Ships, AnAlertFromARemovedShipIsNeitherConfirmedNorDropped) {
    auto& e = ship("Ship", {0, 0.5f, 0});
    auto& other = engine.world().createObject("Gone");
    e.myStatus(&other);
    engine.world().destroy(other);
    // Completes the removal at once, so the ship's reference to the sender is already empty when
    // the next frame looks at it. The alert then stays pending over both ticks.
    engine.world().flushDestroyed();
    engine.tick();
    engine.tick();
    EXPECT_TRUE(e.enemyHit);
    EXPECT_FALSE(e.inRange);
}

TEST_F(Ships, FiresAtItsReloadIntervalFromTheMuzzleWithItsDamage) {
    auto& e = ship("Ship", {0, 0.5f, 0});
    e.reloadTime = 3;
    e.detectDistance = 0;  // it stays put, so the submarine stays exactly at gun range
    bake();
    engine.tick();
    placePlayer(e, {0, 0, 50});
    engine.tick();
    const double entered = engine.time().time();
    // The wait is reloadTime - 1 = 2 s, so shots fall near 2, 4 and 6 s after entering range. The
    // run of 6.5 s takes in the third and ends well before a fourth.
    engine.runFor(6.5);
    ASSERT_EQ(shots.size(), 3u);
    // Just over reloadTime - 1 seconds from entering range, then about that apart.
    EXPECT_GT(shots[0].time - entered, 2.0 - 1.0 / 60);
    EXPECT_LT(shots[0].time - entered, 2.0 + 2.0 / 60);
    for (size_t i = 1; i < shots.size(); ++i) {
        // The mark is kept in single precision, so a shot may come at exactly 2 s.
        EXPECT_GE(shots[i].time - shots[i - 1].time, 2.0 - 1e-6);
        EXPECT_LT(shots[i].time - shots[i - 1].time, 2.0 + 2.0 / 60);
    }
    // The bullet does not move and the ship stands still, so the last one must still lie at the
    // muzzle when the run is over.
    engine::GameObject* last = e.enemyBulletObj.get();
    ASSERT_EQ(last, shots.back().bullet);
    EXPECT_EQ(last->name(), "ShipBullet(Clone)");
    EXPECT_FLOAT_EQ(last->getComponent<TestBullet>()->damageValue, 7.5f);
    const engine::Transform& muzzle = e.bulletGemerationPoint->transform();
    EXPECT_LT(glm::distance(last->transform().position(), muzzle.position()), 1e-4f);
    // The turret has turned to the submarine: the muzzle points at it.
    const glm::vec3 aim = glm::normalize(sub->transform().position() - e.bulletRotationPoint->transform().position());
    EXPECT_GT(glm::dot(muzzle.forward(), aim), 0.999f);
}

// The wait of reloadTime - 1 comes to -1 or 0 s here, which has always passed by the next frame,
// so ten frames in range give ten shots.
TEST_F(Ships, AReloadTimeOf0Or1FiresEveryFrameInRange) {
    for (int reload : {0, 1}) {
        SCOPED_TRACE(reload);
        shots.clear();
        auto& e = ship("Ship", {0, 0.5f, 0});
        e.reloadTime = reload;
        engine.tick();
        sub->transform().setPosition({0, 0.5f, 20});
        engine.runFrames(10);
        EXPECT_EQ(shots.size(), 10u);
        sub->transform().setPosition({0, 0.5f, 51});
        engine.runFrames(10);
        EXPECT_EQ(shots.size(), 10u) << "no shots beyond gun range";
        // The first ship is removed before the second round, or both would fire and double the
        // count. The submarine is left 51 m out, so the new ship's first tick adds no shot.
        engine.world().destroy(e.gameObject());
        engine.tick();
    }
}

TEST_F(Ships, LeavingGunRangeRestartsTheWait) {
    ship("Ship", {0, 0.5f, 0}).reloadTime = 3;
    sub->transform().setPosition({0, 0.5f, 30});
    engine.runFor(1.5);
    sub->transform().setPosition({0, 0.5f, 60});
    engine.tick();
    sub->transform().setPosition({0, 0.5f, 30});
    const double back = engine.time().time();
    // Counted together, 1.5 and 1.9 s would exceed the 2 s wait and give a shot. None may come,
    // because the one frame at 60 m started the wait again.
    engine.runFor(1.9);
    EXPECT_TRUE(shots.empty()) << "the 1.5 s spent in range before do not count";
    engine.runFor(0.2);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GE(shots[0].time - back, 2.0 - 1e-6);
}

TEST_F(Ships, TimeStandsStillForTheReloadWhilePaused) {
    ship("Ship", {0, 0.5f, 0}).reloadTime = 3;
    sub->transform().setPosition({0, 0.5f, 30});
    engine.runFor(1.0);
    engine.time().setTimeScale(0.0f);
    engine.runFor(5.0);
    EXPECT_TRUE(shots.empty());
    engine.time().setTimeScale(1.0f);
    // Only game time counts: 1.0 s before the pause and 1.1 s after it pass the 2 s wait once,
    // while the 5 s spent paused add nothing.
    engine.runFor(1.1);
    EXPECT_EQ(shots.size(), 1u);
}

struct DamageCase {
    const char* word;
    int tankNo;
    float shield;
    float expected;
};

class ShipDamage : public Ships, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ShipDamage, AddsTheWordsDamageForTheSubmarineOverTheShield) {
    const DamageCase& c = GetParam();
    GameManger& level = levelController(c.tankNo);
    auto& e = ship("Ship", {0, 0.5f, 0}, c.shield);
    engine.tick();
    ASSERT_EQ(level.tankNo, c.tankNo);
    // By name, as the weapons and the air strike reach it.
    ASSERT_TRUE(e.call("enemyHelathBar", std::string(c.word)));
    EXPECT_FLOAT_EQ(e.greenBarWidth, c.expected);
    EXPECT_TRUE(e.isActiveAndEnabled());
}

// The damage is a base divided by the shield. The bigGun base is 60 × (tankNo + 1), so submarine 5
// against a shield of 8 gives 360 / 8 = 45. The smallGun base is 0.2 × (tankNo + 1), so submarine
// 3 against 1 gives 0.8. The airForce base is 30 for any submarine, so 30 / 0.75 = 40. Every case
// stays below 60, because the test expects the ship to live.
INSTANTIATE_TEST_SUITE_P(
    WordsAndSubmarines, ShipDamage,
    ::testing::Values(DamageCase{"bigGun", 0, 2, 30}, DamageCase{"bigGun", 1, 8, 15}, DamageCase{"bigGun", 5, 8, 45},
                      DamageCase{"airForce", 0, 2, 15}, DamageCase{"airForce", 5, 0.75f, 40},
                      DamageCase{"smallGun", 0, 2, 0.1f}, DamageCase{"smallGun", 3, 1, 0.8f},
                      DamageCase{"smallGun", 5, 1, 1.2f},
                      // Anything that is not exactly one of the other two words hits like the main gun.
                      DamageCase{"SmallGun", 2, 4, 45}, DamageCase{"", 0, 2, 30}, DamageCase{"airforce", 0, 2, 30}));

TEST_F(Ships, JustBelow60TheShipSurvives) {
    levelController();
    // The air strike adds 30 / 0.5001, about 59.99, which is just short of the 60 that sinks a
    // ship.
    auto& e = ship("Ship", {0, 0.5f, 0}, 0.5001f);
    engine.tick();
    e.enemyHelathBar("airForce");
    EXPECT_LT(e.greenBarWidth, 60.0f);
    EXPECT_TRUE(e.isActiveAndEnabled());
    EXPECT_EQ(GameManger::instance->enemiesKilledInCurrentLevel, 0);
}

TEST_F(Ships, At60TheShipIsWreckedAndRemoved2sLater) {
    GameManger& level = levelController();
    auto& e = ship("Ship", {0, 0.5f, 0}, 1.0f);
    sub->transform().setPosition({0, 0.5f, 20});
    bake();
    engine.tick();
    // The removal is watched through this reference, which turns empty once the object is gone.
    // The plain reference e must not be used after that.
    engine::Ref<engine::GameObject> o = &e.gameObject();
    e.enemyHelathBar("bigGun");  // exactly 60
    EXPECT_EQ(level.enemiesKilledInCurrentLevel, 1);
    EXPECT_FALSE(e.enabled());
    EXPECT_FALSE(e.agent->enabled());
    EXPECT_FALSE(o->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(e.destroySubmarine->activeSelf());
    EXPECT_TRUE(e.crackSubmarine->activeSelf());
    EXPECT_TRUE(e.dhumado->activeSelf());
    const size_t before = shots.size();
    // The wreck must still be there after 1.9 s and gone after 2.1 s, which brackets the 2 s delay
    // without depending on the exact frame.
    engine.runFor(1.9);
    ASSERT_TRUE(o);
    EXPECT_EQ(shots.size(), before) << "a wreck no longer fires";
    engine.runFor(0.2);
    EXPECT_FALSE(o);
}

// The wreck lies 2 s before it goes; a shell, a round or the air strike's
// sweep that reaches it then must not sink it, and pay for it, a second time.
TEST_F(Ships, AWreckStruckAgainIsNotCountedAgain) {
    GameManger& level = levelController();
    auto& e = ship("Ship", {0, 0.5f, 0}, 1.0f);
    engine.tick();
    e.enemyHelathBar("bigGun");
    // Read after the sinking, so the first and only reward is already in the figure that the later
    // hits must leave unchanged.
    const int64_t coins = engine.settings().getInt(StoredKeys::TotalCoins);
    for (const char* word : {"bigGun", "smallGun", "airForce"}) e.enemyHelathBar(word);
    EXPECT_EQ(level.enemiesKilledInCurrentLevel, 1);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), coins);
}

struct PayoutCase {
    const char* scene;
    int perKill;
};

class ShipPayout : public Ships, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(ShipPayout, TheKthKillPaysKTimesTheLevelsRewardIntoTheStoredTotal) {
    // The scene is opened before the controller and ships are made, since loading it builds a new
    // sea and group. The payout depends on the scene's name.
    openScene(GetParam().scene);
    engine.settings().setInt(StoredKeys::TotalCoins, 500);
    GameManger& level = levelController();
    std::vector<EnemyScript*> fleet = {&ship("A", {0, 0.5f, 0}), &ship("B", {20, 0.5f, 0}), &ship("C", {40, 0.5f, 0})};
    engine.tick();
    int total = 500;
    for (int k = 1; k <= 3; ++k) {
        fleet[static_cast<size_t>(k - 1)]->enemyHelathBar("bigGun");
        // Each kill adds its whole reward to the total, not the difference from the last one. In
        // Level1 the stored 500 becomes 1500, 3500 and 6500, while coinsInCurrentLevel reads 1000,
        // 2000 and 3000.
        total += k * GetParam().perKill;
        EXPECT_EQ(level.enemiesKilledInCurrentLevel, k);
        EXPECT_EQ(level.coinsInCurrentLevel, k * GetParam().perKill);
        EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), total);
    }
}

// Level3 and Level9 pay 3000 a step and the other listed levels 1000. The scene name becomes part
// of the test name, so it may appear only once in the list and must hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Levels, ShipPayout,
                         ::testing::Values(PayoutCase{"Level1", 1000}, PayoutCase{"Level2", 1000},
                                           PayoutCase{"Level10", 1000}, PayoutCase{"Level12", 1000},
                                           PayoutCase{"Level20", 1000}, PayoutCase{"Level3", 3000},
                                           PayoutCase{"Level9", 3000}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A kill pays into the stored total up to the ceiling and no further; a
// damaged negative total is brought back to nought before the kill adds.
TEST_F(Ships, AKillsPayoutStopsAtTheCeilingAndNeverLeavesTheTotalNegative) {
    openScene("Level3");
    levelController();
    EnemyScript& first = ship("A", {0, 0.5f, 0});
    EnemyScript& second = ship("B", {20, 0.5f, 0});
    engine.tick();
    // The first kill in Level3 is worth 3000 and only 100 fit below the ceiling, so the total has
    // to stop there.
    engine.settings().setInt(StoredKeys::TotalCoins, Coins::kCeiling - 100);
    first.enemyHelathBar("bigGun");
    EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), Coins::kCeiling);
    engine.settings().setInt(StoredKeys::TotalCoins, -1903458296);
    second.enemyHelathBar("bigGun");
    EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), 6000) << "the second kill's 6000 onto nought";
}

class ShipHealthBar : public Ships {
protected:
    engine::Camera* mainCam = nullptr;

    // Looks at the point on the x axis straight ahead of it, so the camera tilts down but does not
    // turn sideways. A ship with the same x then appears at the middle of the screen's width.
    engine::Camera& camera(const char* name, glm::vec3 at) {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        o.transform().lookAt(glm::vec3(at.x, 0, 0));
        return o.addComponent<engine::Camera>();
    }
    void SetUp() override {
        Ships::SetUp();
        mainCam = &camera("Main", {0, 30, -100});
        mainCam->gameObject().setTag(engine::Camera::kMainCameraTag);
    }
    // Advances one frame and returns the vertices of that frame by reference. Read them before the
    // next tick, which draws a new frame.
    const std::vector<engine::OverlayVertex>& drawn() {
        engine.tick();
        return display.render().lastFrame().overlayVertices;
    }
};

TEST_F(ShipHealthBar, RedBackThenWhiteTintedDamageLeftOnAFixedRowByDefault) {
    // Only x follows the ship: the row is the same wherever the ship stands.
    for (float height : {0.5f, 25.0f}) {
        SCOPED_TRACE(height);
        auto& e = ship("Ship", {10, height, 0}, 4.0f);
        // At 60 m the submarine is near enough for the bar, which shows up to 150 m, but outside
        // the ship's gun range of 50 m.
        sub->transform().setPosition({10, 0.5f, 60});
        engine.tick();
        e.enemyHelathBar("bigGun");  // 15 px of damage
        const auto& v = drawn();
        // Two rectangles of six vertices: 0 to 5 are the red back, 6 to 11 the health left. In
        // each, the first vertex is the top left corner and the third the bottom right.
        ASSERT_EQ(v.size(), 12u);
        const float x = mainCam->worldToScreenPoint(e.transform().position(), {1280, 800}).x - 20.0f;
        const float top = 800.0f / 2.2f;
        EXPECT_NEAR(v[0].position.x, x, 1e-3f);
        EXPECT_NEAR(v[0].position.y, top, 1e-3f);
        EXPECT_NEAR(v[2].position.x, x + 60.0f, 1e-3f);
        EXPECT_NEAR(v[2].position.y, top + 20.0f, 1e-3f);
        EXPECT_EQ(v[0].color, engine::Color(255, 0, 0, 1));
        EXPECT_NEAR(v[8].position.x, x + 45.0f, 1e-3f) << "60 - 15 pixels of health left";
        EXPECT_EQ(v[6].color, engine::Color(1, 1, 1, 1));
        EXPECT_EQ(display.render().lastFrame().overlayTexture(0), e.redBar);
        engine.world().destroy(e.gameObject());
        engine.tick();
    }
}

TEST_F(ShipHealthBar, WithTheSettingTheBarRidesOverTheShipWhileItIsInView) {
    engine.settings().setInt(StoredKeys::EnemyBarsOverEnemies, 1);
    auto& e = ship("Ship", {10, 0.5f, 0}, 4.0f);
    sub->transform().setPosition({10, 0.5f, 60});
    engine.tick();
    const auto& v = drawn();
    ASSERT_EQ(v.size(), 12u);
    const glm::vec3 over =
        mainCam->worldToScreenPoint(e.transform().position() + glm::vec3(0, EnemyScript::kBarHeightAboveShip, 0), {1280, 800});
    // Screen points count y from the bottom and the overlay from the top, so y is turned over.
    // Taking off the bar's 20 pixels puts its lower edge on the raised point.
    const float top = 800.0f - over.y - 20.0f;
    const float shipY = 800.0f - mainCam->worldToScreenPoint(e.transform().position(), {1280, 800}).y;
    EXPECT_NEAR(v[0].position.y, top, 1e-3f);
    EXPECT_LT(top + 20.0f, shipY) << "the bar is above the ship on the screen";
    EXPECT_NEAR(v[0].position.x, mainCam->worldToScreenPoint(e.transform().position(), {1280, 800}).x - 20.0f, 1e-3f);

    // A canyon wall between the camera and the ship hides the ship and its bar.
    auto& wall = engine.world().createObject("CanyonWall");
    // The line from the camera at (0, 30, -100) to the ship at (10, 0.5, 0) crosses z = -50 near
    // (5, 15), well within the wall.
    wall.transform().setPosition({10, 15, -50});
    wall.addComponent<engine::BoxCollider>(glm::vec3(40, 40, 2));
    // Lets the new collider join the physics world before the bar is looked at. The tick after the
    // wall's removal serves the same purpose.
    engine.tick();
    EXPECT_EQ(drawn().size(), 0u) << "no bar over a wall with no ship in sight";
    engine.world().destroy(wall);
    engine.tick();
    EXPECT_EQ(drawn().size(), 12u);
}

TEST_F(ShipHealthBar, AShipBehindTheCameraShowsNoBarInEitherPlacement) {
    // The camera stands at z = -100 and looks towards z = 0, so a ship at -150 is behind it. The
    // submarine is only 30 m from the ship, so distance cannot be what hides the bar.
    auto& e = ship("Ship", {0, 0.5f, -150});
    sub->transform().setPosition({0, 0.5f, -120});
    for (int overShips : {0, 1}) {
        engine.settings().setInt(StoredKeys::EnemyBarsOverEnemies, overShips);
        engine.tick();
        EXPECT_EQ(drawn().size(), 0u) << "no mirrored bar for what the camera cannot see, setting " << overShips;
    }
    (void)e;
}

TEST_F(ShipHealthBar, ShownUpTo150mAndOnlyWhileInPlay) {
    struct Case {
        float distance;
        GameState state;
        size_t vertices;
    };
    GameManger& level = levelController();
    auto& e = ship("Ship", {0, 0.5f, 0});
    // The first two cases sit on either side of the 150 m limit, which is inclusive. The others
    // are at 20 m, so only the game state can hide the bar.
    for (Case c : {Case{150, GameState::ingameState, 12}, Case{150.5f, GameState::ingameState, 0},
                   Case{20, GameState::pauseState, 0}, Case{20, GameState::levelWinState, 0},
                   Case{20, GameState::levelFailedState, 0}}) {
        SCOPED_TRACE(c.distance);
        placePlayer(e, {0, 0, c.distance});
        level.buttonClick = c.state;
        engine.tick();  // the distance is measured in the frame before the bar reads it
        EXPECT_EQ(drawn().size(), c.vertices);
    }
}

TEST_F(ShipHealthBar, TheLevelsSecondCameraPlacesTheBarWhenItIsSet) {
    GameManger& level = levelController();
    auto& side = camera("Cam2", {60, 30, -100});
    level.cam2 = &side.gameObject();
    auto& e = ship("Ship", {0, 0.5f, 0});
    sub->transform().setPosition({0, 0.5f, 30});
    const auto& v = drawn();
    ASSERT_EQ(v.size(), 12u);
    const float x = side.worldToScreenPoint(e.transform().position(), {1280, 800}).x - 20.0f;
    EXPECT_NEAR(v[0].position.x, x, 1e-3f);
    // Makes sure the two cameras really place the bar differently. Otherwise the check above would
    // also pass with the main camera in use.
    EXPECT_GT(std::abs(x - (mainCam->worldToScreenPoint(e.transform().position(), {1280, 800}).x - 20.0f)), 50.0f);
}

}  // namespace
