#include "game/hud/CameraScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/SceneNames.h"
#include "tests/game/hud/CameraFixture.h"

namespace {

class CameraScriptTest : public testing_support::CameraFixture {
protected:
    // The odd x and z let a test tell a change of height alone from a full move. The initialiser
    // may call a member function because the base, which holds the engine, is built first.
    engine::GameObject& crossHair = makeCrossHair();
    engine::GameObject& cameraObject = engine.world().createObject("GunCamera");

    engine::GameObject& makeCrossHair() {
        auto& o = engine.world().createObject(SceneNames::Object::CrossHair);
        o.transform().setLocalPosition({4, 0, 9});
        return o;
    }
    // A 2 m box far off the camera's line of sight (+z from the origin).
    engine::GameObject& box(const char* name, const char* tag) {
        auto& o = engine.world().createObject(name);
        o.setTag(tag);
        o.transform().setPosition({100, 0, 0});
        o.addComponent<engine::BoxCollider>(glm::vec3(2.0f));
        return o;
    }
    // Only `o` stands in the sights (null: nothing does). Two frames, so a
    // physics step has seen the boxes where they now are.
    void sight(std::vector<engine::GameObject*> all, engine::GameObject* o) {
        float far = 100;
        // The boxes are parked at x 110, 120, 130 and so on, so 2 m boxes touch neither each other
        // nor the +z line. The chosen one is moved afterwards, which overrides its parking place.
        for (engine::GameObject* each : all) each->transform().setPosition({far += 10, 0, 0});
        if (o) o->transform().setPosition({0, 0, 20});
        frame();
        frame();
    }
};

TEST_F(CameraScriptTest, StartPlacesAndHidesTheCrossHair) {
    auto& probe = cameraObject.addComponent<CameraScript>();
    probe.crossHairYPos = -1.5f;
    frame();
    EXPECT_EQ(probe.crossHair.get(), &crossHair);
    EXPECT_EQ(crossHair.transform().localPosition(), glm::vec3(4, -1.5f, 9));
    EXPECT_FALSE(crossHair.activeSelf());
}

TEST_F(CameraScriptTest, TheFirstEnemyKeepsTheNameUntilTheRayLeavesEveryEnemy) {
    cameraObject.addComponent<CameraScript>();
    auto& ship = box("Frigate", SceneNames::Tag::Enemy);
    auto& tower = box("GunTower", SceneNames::Tag::StandingEnemy);
    auto& rock = box("Rock", "Untagged");
    std::vector<engine::GameObject*> all{&ship, &tower, &rock};

    struct Step { engine::GameObject* inSights; const char* name; bool shown; };
    const Step steps[] = {
        {nullptr, "", false},
        {&ship, "Frigate", true},
        {&tower, "Frigate", true},   // straight from one enemy onto another
        {nullptr, "", false},  // open water closes the sights
        {&ship, "Frigate", true},
        {&rock, "", false},
        {&tower, "GunTower", true},
        {&rock, "", false},
    };
    int i = 0;
    for (const Step& s : steps) {
        sight(all, s.inSights);
        EXPECT_EQ(TutorialScript::enemyName, s.name) << "step " << i;
        EXPECT_EQ(crossHair.activeSelf(), s.shown) << "step " << i;
        ++i;
    }
}

TEST_F(CameraScriptTest, TheNameDoesNotOutliveItsScene) {
    // A name left over from the last level is gone as the next one's probe
    // wakes, before any ray is cast, and again as the probe goes.
    TutorialScript::enemyName = "Frigate";
    auto& probe = cameraObject.addComponent<CameraScript>();
    EXPECT_EQ(TutorialScript::enemyName, "");
    auto& ship = box("Frigate", SceneNames::Tag::Enemy);
    sight({&ship}, &ship);
    ASSERT_EQ(TutorialScript::enemyName, "Frigate");
    engine.world().destroy(probe.gameObject());
    frame();
    EXPECT_EQ(TutorialScript::enemyName, "");
}

TEST_F(CameraScriptTest, WithoutACrossHairTheNameIsStillPublished) {
    crossHair.setActive(false);  // an inactive one is not found
    cameraObject.addComponent<CameraScript>();
    auto& ship = box("Frigate", SceneNames::Tag::Enemy);
    sight({&ship}, &ship);
    EXPECT_EQ(TutorialScript::enemyName, "Frigate");
    EXPECT_FALSE(crossHair.activeSelf());
}

TEST_F(CameraScriptTest, TheProbeLooksThroughTriggersAtTheShipBehind) {
    cameraObject.addComponent<CameraScript>();
    auto& ship = box("Frigate", SceneNames::Tag::Enemy);
    auto& goal = engine.world().createObject("Target");
    goal.transform().setPosition({0, 0, 10});
    // The trigger spans z 7 to 13 and the ship's near face is at z 19, so a probe stopped by
    // triggers would meet the goal first.
    goal.addComponent<engine::BoxCollider>(glm::vec3(6.0f)).setTrigger(true);
    sight({&ship}, &ship);
    EXPECT_EQ(TutorialScript::enemyName, "Frigate") << "a goal ring's trigger is not in the way";
    EXPECT_TRUE(crossHair.activeSelf());
}

}  // namespace
