/*
 * Checks an emplacement's firing, its delayed missile drops, the damage it takes and its health
 * bar, by running the engine frame by frame while the tests place the submarine. The bullet and
 * missile templates registered in the base fixture log each spawn, and the tests compare those
 * logged times and objects with what the reload time and detect distance predict. Damage goes in
 * through enemyHelathBar and is read back from greenBarWidth, which counts up from zero. The
 * health bar tests add a main camera and inspect the overlay vertices of a rendered frame.
 */
#include "game/enemies/standingEnemyScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "game/enemies/EnemyBulletScript.h"
#include "game/core/StoredKeys.h"
#include "tests/game/enemies/EnemyFireFixture.h"

namespace {

using enemyfire::EnemyFire;
using enemyfire::RecordingLevel;

// One spawn, logged by the template's builder while the object is being made: the engine time of
// that frame and a non-owning pointer to the object.
struct Drop {
    double time;
    engine::GameObject* object;
};

class Emplacements : public EnemyFire {
protected:
    // Both lists grow in spawn order, so index 0 is the first shot or drop since the last clear().
    std::vector<Drop> bullets, missiles;
    // The missile template's own rotation: nose down.
    const glm::quat noseDown = engine::Transform::lookRotation({0, -1, 0}, {0, 0, 1});

    void SetUp() override {
        EnemyFire::SetUp();
        hullBody->setKinematic(true);  // the tests place the submarine themselves
        engine.templates().add("StandingEnemyBullet", [this](engine::GameObject& b) {
            // The 3 differs from the emplacement's strength of 12, so a test can tell whether the
            // damage came from the template or was written in by the emplacement.
            b.addComponent<EnemyBulletScript>().damageValue = 3.0f;
            bullets.push_back({engine.time().time(), &b});
        });
        engine.templates().add("StandingEnemyMissile", [this](engine::GameObject& m) {
            m.transform().setRotation(noseDown);
            m.addComponent<EnemyBulletScript>();
            missiles.push_back({engine.time().time(), &m});
        });
    }

    // An emplacement as a template builds it, at the origin, its muzzle 3 m up and facing +x.
    standingEnemyScript& emplacement(int reloadTime = 5, int detect = 100, int shield = 1) {
        // The scope stays open until the return, so the component's fields are all filled in while
        // the emplacement is still under construction.
        auto scope = engine.world().construct();
        auto& o = engine.world().createObject("Emplacement");
        o.setTag(SceneNames::Tag::StandingEnemy);
        auto& muzzle = engine.world().createObject("Muzzle", &o.transform());
        muzzle.transform().setLocalPosition({0, 3, 0});
        muzzle.transform().setLocalRotation(engine::Transform::lookRotation({1, 0, 0}));
        auto& e = o.addComponent<standingEnemyScript>();
        e.bulletGenerationPoint = &muzzle;
        e.enemyBullet = "StandingEnemyBullet";
        e.enemyMissile = "StandingEnemyMissile";
        e.reloadTime = reloadTime;
        e.detectDistance = detect;
        e.enemySheild = shield;
        e.enemyShootingStrength = 12.0f;
        e.greenBar = engine::Texture::solid("Green", engine::Color::green(), 60, 20);
        e.redBar = engine::Texture::solid("Red", engine::Color::red(), 60, 20);
        return e;
    }
};

TEST_F(Emplacements, FiresJustOverReloadMinus1sInRangeAndDropsAMissile9sAfterEachShot) {
    auto& e = emplacement(5);
    engine.tick();
    sub->transform().setPosition({0, -2, 60});
    const double entered = engine.time().time();
    // A reload time of 5 means a wait of just over 5 - 1 = 4 s. This stops one frame short of it,
    // and the two frames that follow straddle the moment of the shot.
    engine.runFor(4.0 - 1.0 / 60);
    EXPECT_TRUE(bullets.empty());
    engine.runFor(2.0 / 60);
    ASSERT_EQ(bullets.size(), 1u);
    const double shot = bullets[0].time;
    EXPECT_GT(shot - entered, 4.0);
    EXPECT_LT(shot - entered, 4.0 + 2.0 / 60);
    engine::GameObject* bullet = bullets[0].object;
    EXPECT_EQ(bullet->name(), "StandingEnemyBullet(Clone)");
    const engine::Transform& muzzle = e.bulletGenerationPoint->transform();
    EXPECT_LT(glm::distance(bullet->transform().position(), muzzle.position()), 1e-4f);
    // The submarine lies along +z while the muzzle faces +x, so a bullet that was aimed at its
    // target would fail here.
    EXPECT_GT(glm::dot(bullet->transform().forward(), glm::vec3(1, 0, 0)), 0.9999f) << "the muzzle never turns";
    EXPECT_FLOAT_EQ(bullet->getComponent<EnemyBulletScript>()->damageValue, 3.0f) << "the bullet keeps its own damage";
    EXPECT_EQ(e.playerPos, glm::vec3(0, -2, 60));

    // Out of range the emplacement holds its fire; its drop still comes.
    sub->transform().setPosition({0, -2, 150});
    // Runs to one frame before 9 s after the shot, taking off the time already spent since it. The
    // two frames below then bracket the drop.
    engine.runFor(9.0 - (engine.time().time() - shot) - 1.0 / 60);
    EXPECT_TRUE(missiles.empty());
    engine.runFor(2.0 / 60);
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_NEAR(missiles[0].time - shot, 9.0, 1.0 / 60);
    engine::GameObject* missile = missiles[0].object;
    EXPECT_EQ(e.enemyBulletObj.get(), missile);
    EXPECT_EQ(missile->transform().position(), glm::vec3(0, 18, 60)) << "20 m over the spot recorded at the shot";
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_GT(std::abs(glm::dot(missile->transform().rotation(), noseDown)), 0.9999f) << "the template's own rotation";
    // The missile template sets no damage, so the 12 comes from the emplacement's
    // enemyShootingStrength.
    EXPECT_FLOAT_EQ(missile->getComponent<EnemyBulletScript>()->damageValue, 12.0f);
    EXPECT_EQ(bullets.size(), 1u);
}

// With a reload time of 3 the shots come about 2 s apart, far quicker than the 9 s a drop takes,
// so several drops are pending at once. The drop at 11 s belongs to the shot at 2 s but lands on
// the spot recorded at 10 s.
TEST_F(Emplacements, OverlappingDropsAllFallOnTheLatestRecordedSpot) {
    auto& e = emplacement(3);
    engine.tick();
    // The submarine creeps along x; each shot records where it is then.
    std::vector<glm::vec3> recorded;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        // At 0.05 m a frame the submarine moves about 6 m between shots, enough to tell the
        // recorded spots apart. It ends some 58 m away, still inside the default detect distance
        // of 100.
        sub->transform().setPosition({frame * 0.05f, 0, 40});
        const size_t before = bullets.size();
        const size_t dropsBefore = missiles.size();
        engine.tick();
        // The shot is recorded before the drop is checked, so recorded.back() is the latest spot
        // even if both happen in one frame.
        if (bullets.size() > before) recorded.push_back(e.playerPos);
        if (missiles.size() > dropsBefore) {
            SCOPED_TRACE(missiles.size());
            EXPECT_EQ(missiles.back().object->transform().position(), recorded.back() + glm::vec3(0, 20, 0));
        }
    }
    // Shots at about 2, 4, 6, 8, 10, 12 s; the first drops at 11 and 13 s.
    ASSERT_EQ(bullets.size(), 6u);
    for (size_t i = 1; i < bullets.size(); ++i) EXPECT_NEAR(bullets[i].time - bullets[i - 1].time, 2.0, 2.0 / 60);
    ASSERT_EQ(missiles.size(), 2u);
    EXPECT_NE(missiles[0].object->transform().position(), recorded[0] + glm::vec3(0, 20, 0))
        << "a drop reads the spot of the latest shot, not of its own";
}

TEST_F(Emplacements, FiresOnlyNearerThanItsDetectDistanceAndLeavingRestartsTheWait) {
    struct Case {
        float distance;
        bool fires;
    };
    // The comparison is strict: at exactly 100 m nothing fires, at 99.9 m it does. A reload time
    // of 2 gives a wait of just over 1 s, so 1.1 s leaves room for one shot and no second.
    for (Case c : {Case{100.0f, false}, Case{99.9f, true}}) {
        SCOPED_TRACE(c.distance);
        bullets.clear();
        auto& e = emplacement(2, 100);
        engine.tick();
        sub->transform().setPosition({0, 0, c.distance});
        engine.runFor(1.1);
        EXPECT_FLOAT_EQ(e.enemyDistance, c.distance);
        EXPECT_EQ(bullets.size(), c.fires ? 1u : 0u);
        // The old emplacement is destroyed and a frame run before the next case, or it would add
        // its own shots to the count.
        engine.world().destroy(e.gameObject());
        engine.tick();
    }
    bullets.clear();
    // The wait is now just over 2 s. A single frame out of range separates 1.5 s from 1.9 s: added
    // together they would have fired, but counted afresh the shot comes only within the last 0.2
    // s.
    emplacement(3, 100);
    sub->transform().setPosition({0, 0, 50});
    engine.runFor(1.5);
    sub->transform().setPosition({0, 0, 120});
    engine.tick();
    sub->transform().setPosition({0, 0, 50});
    engine.runFor(1.9);
    EXPECT_TRUE(bullets.empty()) << "the time spent in range before does not count";
    engine.runFor(0.2);
    EXPECT_EQ(bullets.size(), 1u);
}

// One hit: the weapon word, the submarine's number, the emplacement's shield, and the
// greenBarWidth expected afterwards from a start of zero.
struct DamageCase {
    const char* word;
    int tankNo;
    int shield;
    float expected;
};

class EmplacementDamage : public Emplacements, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EmplacementDamage, AddsTheWordsDamageForTheSubmarineOverTheShield) {
    const DamageCase& c = GetParam();
    RecordingLevel& l = level(c.tankNo);
    auto& e = emplacement(5, 100, c.shield);
    engine.tick();
    ASSERT_EQ(l.tankNo, c.tankNo);
    // By name, as the shells, the machine gun and the air-strike sweep reach it.
    ASSERT_TRUE(e.call("enemyHelathBar", std::string(c.word)));
    EXPECT_FLOAT_EQ(e.greenBarWidth, c.expected);
}

// Gun damage depends on the submarine and is divided by the shield as a fraction: smallGun from
// submarine 5 is 1.2 / 2 = 0.6, bigGun is 360 / 8 = 45. The air strike gives 30 / 4 = 7 and drops
// to 0 once the shield exceeds 30. The word is case-sensitive: "SmallGun" does not match the small
// gun and gets the heavy damage, 120 / 4 = 30.
INSTANTIATE_TEST_SUITE_P(
    WordsAndSubmarines, EmplacementDamage,
    ::testing::Values(
        // The air strike's 30 is divided in whole numbers.
        DamageCase{"airForce", 0, 1, 30}, DamageCase{"airForce", 3, 2, 15}, DamageCase{"airForce", 0, 4, 7},
        DamageCase{"airForce", 0, 7, 4}, DamageCase{"airForce", 0, 31, 0}, DamageCase{"airForce", 5, 40, 0},
        DamageCase{"smallGun", 5, 2, 0.6f}, DamageCase{"smallGun", 0, 1, 0.2f}, DamageCase{"bigGun", 0, 2, 30},
        DamageCase{"bigGun", 5, 8, 45}, DamageCase{"SmallGun", 1, 4, 30}));

TEST_F(Emplacements, At60ItSimplyGoesWithItsPendingDrops) {
    RecordingLevel& l = level(0);
    engine.settings().setInt(StoredKeys::TotalCoins, 500);
    // A reload time of 1 leaves practically no wait, so three frames are enough for a shot and its
    // pending drop. With shield 2 the hits below add 30, 15 and 30.
    auto& e = emplacement(1, 100, 2);
    engine::Ref<engine::GameObject> o = &e.gameObject();
    sub->transform().setPosition({0, 0, 30});
    engine.runFrames(3);
    ASSERT_FALSE(bullets.empty());
    e.enemyHelathBar("bigGun");
    e.enemyHelathBar("airForce");
    engine.tick();
    EXPECT_TRUE(o) << "45 of 60";
    e.enemyHelathBar("bigGun");
    // Read before the tick, because the emplacement, and e with it, is gone after it.
    EXPECT_FLOAT_EQ(e.greenBarWidth, 75.0f);
    engine.tick();
    EXPECT_FALSE(o) << "removed in the frame of the hit";
    EXPECT_EQ(l.enemiesKilledInCurrentLevel, 0);
    EXPECT_EQ(l.coinsInCurrentLevel, 0);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), 500);
    // Longer than the 9 s delay, so any drop that had outlived the emplacement would have shown up
    // by now.
    engine.runFor(10.0);
    EXPECT_TRUE(missiles.empty()) << "the drops went with it";
}

class EmplacementHealthBar : public Emplacements {
protected:
    engine::Camera* mainCam = nullptr;

    void SetUp() override {
        Emplacements::SetUp();
        auto& o = engine.world().createObject("Main");
        o.setTag(engine::Camera::kMainCameraTag);
        o.transform().setPosition({0, 30, -100});
        o.transform().lookAt(glm::vec3(0.0f));
        mainCam = &o.addComponent<engine::Camera>();
    }
    // Each call advances the engine one frame before rendering. The result refers to the display's
    // last frame rather than being a copy.
    const std::vector<engine::OverlayVertex>& drawn() {
        engine.tick();
        return display.render().lastFrame().overlayVertices;
    }
};

TEST_F(EmplacementHealthBar, RedBackThenWhiteDamageLeftOnAFixedRowWhileInPlayWithin150m) {
    RecordingLevel& l = level(0);
    // The detect distance of 10 is far below the submarine's 60 m, so the bar is shown to depend
    // on its own 150 m range and not on the firing range. Shield 4 turns the big gun's 60 into 15.
    auto& e = emplacement(5, 10, 4);
    e.transform().setPosition({10, 0, 0});
    sub->transform().setPosition({10, 0, 60});
    engine.tick();
    e.enemyHelathBar("bigGun");  // 15 px
    const auto& v = drawn();
    // Two rectangles of six vertices: 0 to 5 are the full 60 pixel back, 6 to 11 the health left,
    // drawn over it.
    ASSERT_EQ(v.size(), 12u);
    const glm::ivec2 screen{1280, 800};
    const glm::vec3 at = e.transform().position();
    const float x = mainCam->worldToScreenPoint(at, screen).x - 50.0f;
    const float top = 800.0f / 2.6f;  // a fixed row; only x follows the emplacement
    EXPECT_NEAR(v[0].position.x, x, 1e-3f);
    EXPECT_NEAR(v[0].position.y, top, 1e-3f);
    EXPECT_NEAR(v[2].position.x, x + 60.0f, 1e-3f);
    EXPECT_EQ(v[0].color, engine::Color(255, 0, 0, 1));
    EXPECT_NEAR(v[8].position.x, x + 45.0f, 1e-3f) << "60 - 15 pixels of health left";
    EXPECT_EQ(v[6].color, engine::Color(1, 1, 1, 1));

    struct Case {
        float distance;
        GameState state;
        size_t vertices;
    };
    // The limit is inclusive: 150 m still draws and 150.5 m does not. The last two cases are well
    // within range, so only the game state can hide the bar.
    for (Case c : {Case{150, GameState::ingameState, 12}, Case{150.5f, GameState::ingameState, 0},
                   Case{20, GameState::pauseState, 0}, Case{20, GameState::levelFailedState, 0}}) {
        SCOPED_TRACE(c.distance);
        sub->transform().setPosition(at + glm::vec3(0, 0, c.distance));
        l.buttonClick = c.state;
        engine.tick();
        EXPECT_EQ(drawn().size(), c.vertices);
    }
}

TEST_F(EmplacementHealthBar, WithTheSettingTheBarRidesOverTheEmplacement) {
    engine.settings().setInt(StoredKeys::EnemyBarsOverEnemies, 1);
    level(0);
    auto& e = emplacement(5, 10, 4);
    e.transform().setPosition({10, 0, 0});
    sub->transform().setPosition({10, 0, 60});
    engine.tick();
    const auto& v = drawn();
    ASSERT_EQ(v.size(), 12u);
    const glm::ivec2 screen{1280, 800};
    const glm::vec3 at = e.transform().position();
    const glm::vec3 over = mainCam->worldToScreenPoint(at + glm::vec3(0, standingEnemyScript::kBarHeightAbove, 0), screen);
    // Screen points count y from the bottom and the overlay from the top, hence 800 - y. Taking
    // off the bar's 20 pixel height puts its lower edge on the projected point.
    EXPECT_NEAR(v[0].position.y, 800.0f - over.y - 20.0f, 1e-3f);
    EXPECT_LT(v[0].position.y + 20.0f, 800.0f - mainCam->worldToScreenPoint(at, screen).y) << "above the emplacement";
}

}  // namespace
