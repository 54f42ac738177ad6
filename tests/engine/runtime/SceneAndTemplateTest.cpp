/*
 * Exercises building objects from named templates and swapping scenes, both through the Engine. A
 * template is a function that fills in a root object; the instantiate calls differ in how much of
 * the template's own pose they replace, and Hull records during awake what its object looked like
 * at that moment. The scene tests register builders that each make one root object with a Recorder
 * on a shared journal. They then request a load and tick, since a requested swap waits for the end
 * of the frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::Recorder;

namespace {

// A component whose awake reads a field that its template sets after
// addComponent: awake must see the finished tree.
struct Hull : engine::Component {
    int armour = 0;
    // Neither the default armour of 0 nor a value set by a template, so an awake that never ran
    // can be told from one that ran too early.
    int armourSeenInAwake = -1;
    bool hadTurretInAwake = false;
    void awake() override {
        armourSeenInAwake = armour;
        hadTurretInAwake = gameObject().transform().find("Turret") != nullptr;
    }
};

TEST(Templates, InstancesAreNamedCloneAndWakeComplete) {
    Engine engine;
    engine.templates().add("Gunboat", [](GameObject& root) {
        root.addComponent<Hull>().armour = 40;
        // Created after Hull was added, so Hull finds it in awake only if awake waits until this
        // whole function has returned.
        root.world().createObject("Turret", &root.transform());
    });
    auto& dock = engine.world().createObject("Dock");
    dock.transform().setPosition({100, 0, 0});
    // The position is in world space even with a parent: the dock stands at x = 100, so 110
    // becomes a local x of 10, while y and z stay 29 and 5. The 90 degree turn about y makes
    // forward point along +x.
    GameObject* boat = engine.instantiate("Gunboat", {110, 29, 5}, engine::Transform::fromEuler({0, 90, 0}),
                                          &dock.transform());
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->name(), "Gunboat(Clone)");
    EXPECT_EQ(boat->transform().parent(), &dock.transform());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(boat->transform().position(), glm::vec3(110, 29, 5), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(boat->transform().localPosition(), glm::vec3(10, 29, 5), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(boat->transform().forward(), glm::vec3(1, 0, 0), 1e-4f)));
    auto* hull = boat->getComponent<Hull>();
    EXPECT_EQ(hull->armourSeenInAwake, 40);
    EXPECT_TRUE(hull->hadTurretInAwake);
    EXPECT_EQ(engine.instantiate("Gunboat")->name(), "Gunboat(Clone)") << "every copy, not only the first";
}

TEST(Templates, ACopyPlacedAtAPositionKeepsItsTemplatesRotationAndWakesComplete) {
    Engine engine;
    engine.templates().add("Bomb", [](GameObject& root) {
        // instantiateAt replaces the position alone, so this pitch must survive: 90 degrees about
        // x tips forward to (0, -1, 0).
        root.transform().setRotation(engine::Transform::fromEuler({90, 0, 0}));
        root.addComponent<Hull>().armour = 5;
    });
    GameObject* bomb = engine.instantiateAt("Bomb", {3, 40, -2});
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->name(), "Bomb(Clone)");
    EXPECT_TRUE(glm::all(glm::epsilonEqual(bomb->transform().position(), glm::vec3(3, 40, -2), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(bomb->transform().forward(), glm::vec3(0, -1, 0), 1e-4f))) << "nose down";
    EXPECT_EQ(bomb->getComponent<Hull>()->armourSeenInAwake, 5);
    LogCapture log;
    EXPECT_EQ(engine.instantiateAt("Battleship", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "No template named 'Battleship'"));
}

TEST(Templates, ACopyAsBuiltKeepsTheWholePoseItsTemplateGivesIt) {
    Engine engine;
    engine.templates().add("Flare", [](GameObject& root) {
        root.transform().setPositionAndRotation({4, 12, -6}, engine::Transform::fromEuler({0, 90, 0}));
    });
    // No pose is passed in, so position and rotation both have to come from the template function.
    GameObject* flare = engine.instantiateAsBuilt("Flare");
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->name(), "Flare(Clone)");
    EXPECT_TRUE(glm::all(glm::epsilonEqual(flare->transform().position(), glm::vec3(4, 12, -6), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(flare->transform().forward(), glm::vec3(1, 0, 0), 1e-4f)));
}

TEST(Templates, UnknownNameLogsAndReturnsNull) {
    Engine engine;
    LogCapture log;
    EXPECT_EQ(engine.instantiate("Battleship"), nullptr);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "No template named 'Battleship'"));
}

class SceneLoading : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void SetUp() override {
        for (std::string name : {"Menu", "Level1"}) {
            // The name is captured by value because the loop variable is gone by the time a load
            // runs the builder.
            engine.registerScene(name, [this, name](Engine& e) {
                e.world().createObject(name + "Root").addComponent<Recorder>(journal, name);
            });
        }
        // Loads at once, without a tick, so each test starts with MenuRoot already in the world.
        engine.loadSceneNow("Menu");
    }
};

TEST_F(SceneLoading, HappensAtTheEndOfTheFrameAndKeepsMarkedObjects) {
    struct Asker : engine::Component {
        bool asked = false;
        void update() override {
            if (asked) return;
            asked = true;
            // A local struct cannot reach the fixture's engine member, so it asks through the
            // current engine.
            Engine::current().loadScene("Level1");
        }
        void lateUpdate() override {
            // Still the old scene for the rest of this frame.
            *stillMenu = world().find("MenuRoot") != nullptr && world().find("Level1Root") == nullptr;
        }
        // Points at a local of the test, because the Asker is destroyed with its scene before the
        // test could read a member of it. It must be set before the first tick, as lateUpdate
        // writes through it unchecked.
        bool* stillMenu = nullptr;
    };
    auto& store = engine.world().createObject("Progress");
    engine.world().keepOnLoad(store);
    auto& keeper = store.addComponent<Recorder>(journal, "Keep");
    auto& asker = engine.world().find("MenuRoot")->addComponent<Asker>();
    // The Ref turns false once its target is destroyed, whereas the plain reference dangles after
    // the tick.
    Ref<Asker> askerRef(&asker);
    bool sawOldScene = false;
    asker.stillMenu = &sawOldScene;
    // Both pings fall due after the scene change, so the ones that arrive show whose pending calls
    // survived it.
    keeper.invoke("Ping", 0.5);
    engine.world().find("MenuRoot")->getComponent<Recorder>()->invoke("Ping", 0.5);

    engine.tick();
    EXPECT_TRUE(sawOldScene) << "the old scene lasts until the end of the frame";
    EXPECT_EQ(engine.activeSceneName(), "Level1");
    EXPECT_FALSE(askerRef);
    EXPECT_EQ(engine.world().find("MenuRoot"), nullptr);
    EXPECT_NE(engine.world().find("Level1Root"), nullptr);
    EXPECT_NE(engine.world().find("Progress"), nullptr);
    // Has to run past the 0.5 s delay. The one "Keep:ping" proves that it did, which gives the
    // zero count for "Menu:ping" its meaning.
    engine.runFrames(40);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Keep:ping"), 1) << "kept objects keep their calls";
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Menu:ping"), 0) << "the old scene's calls died with it";
}

TEST_F(SceneLoading, AnUnknownSceneIsAnErrorAndTheCurrentSceneGoesOn) {
    LogCapture log;
    // The refusal comes straight from the call; the tick after it shows that no swap was left
    // pending either.
    EXPECT_FALSE(engine.loadScene("TrainSelection"));
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_NE(engine.world().find("MenuRoot"), nullptr);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "'TrainSelection'"));
}

TEST_F(SceneLoading, ReloadingTheSameSceneBuildsItAfresh) {
    GameObject* before = engine.world().find("MenuRoot");
    // Checks that the old object is gone without comparing addresses, since the new MenuRoot could
    // be allocated where the old one stood.
    Ref<GameObject> old(before);
    engine.loadScene("Menu");
    engine.tick();
    EXPECT_FALSE(old);
    EXPECT_NE(engine.world().find("MenuRoot"), nullptr);
    // The builder makes one object, so 2 would mean that the old root stayed or that the builder
    // ran twice.
    EXPECT_EQ(engine.world().findAllWithTag("Untagged").size(), 1u);
}

}  // namespace
