// The cameras and the HUD's sights, sonar and chart as a level carries them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "content/GameContent.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/hud/BinnacleScript.h"
#include "game/hud/CameraMove.h"
#include "game/hud/MiniMapHandler.h"
#include "game/hud/Orbit.h"
#include "game/hud/Radar.h"
#include "game/player/SubmarineMovement.h"

namespace {

// The members are destroyed in reverse order, so the display goes before the engine it refers to,
// and the engine before the physics and audio modules that open() registers with it. Keep physics
// and audio declared above the engine.
class LevelCameras : public ::testing::Test {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};

    // Brings a scene to its first played frame. The modules, the scripted input and the content
    // are in place before the scene loads, and one tick then runs so that GameManger::instance can
    // be checked. Tests call it once, first, since player() and the camera lookups need the loaded
    // scene. It returns void because ASSERT_NE can only be used in a void function.
    void open(const std::string& scene, const std::string& script) {
        GameEnums::resetRunValues();
        // The markers are static and outlive a test, so ones left by an earlier level in the same
        // process would spoil the count the sonar test compares with the enemies.
        BinnacleScript::radarMarkers.clear();
        engine.addModule(physics);
        engine.addModule(audio);
        engine.setInputBackend(engine::ScriptedInputBackend::fromString(script, "test script"));
        // The pointer positions in the scripts are pixels of this size with y growing upwards:
        // 1105, 745 lies 175 from the right edge and 55 below the top. Another size would move the
        // button out from under the press.
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        content::prepareToOpen(scene);
        engine.loadSceneNow(scene);
        engine.tick();
        ASSERT_NE(GameManger::instance.get(), nullptr);
    }
    // Reads the whole replay from the first content folder that has it, so folders earlier in the
    // search order win.
    static std::string replay(const char* name) {
        for (const auto& folder : content::ContentFolders::search()) {
            std::ifstream in(folder / "replays" / name);
            if (in) return std::string(std::istreambuf_iterator<char>(in), {});
        }
        // ADD_FAILURE marks the test as failed without returning, which suits a function that must
        // hand back a string where an ASSERT would not compile.
        ADD_FAILURE() << "no replay " << name;
        return {};
    }
    engine::GameObject& player() { return *engine.world().findWithTag(SceneNames::Tag::Player); }
    // The camera's bearing round the submarine, degrees: 0 straight behind it.
    float cameraBearing() {
        const engine::Transform& sub = player().transform();
        const glm::vec3 back = engine.world().find("Main Camera")->transform().position() - sub.position();
        const glm::vec3 behind = -sub.forward();
        // Only x and z go into the angles, so the camera's height above the boat does not count
        // towards its bearing.
        const float a = std::atan2(back.x, back.z) - std::atan2(behind.x, behind.z);
        // The difference of two atan2 angles can pass half a turn, and remainder folds it back
        // into -180 to 180: bearings of 170 and -170 differ by 340, which becomes -20.
        return std::remainder(glm::degrees(a), 360.0f);
    }
};

TEST_F(LevelCameras, ASwipeOnTheOpenWaterSwingsTheCameraRoundTheSubmarineAndASwipeBackReturnsIt) {
    open("Level2", replay("level2-orbit-swipe.input"));
    Orbit* orbit = Orbit::instance.get();
    ASSERT_NE(orbit, nullptr);
    // The checks follow the replay's clock: nothing is pressed yet at 3.3 s, the first swipe is
    // under way at 4.1, lifted by 4.8, and the swipe back is over by 7.8. Changing one wait shifts
    // the checks after it.
    engine.runFor(3.3);
    EXPECT_NEAR(cameraBearing(), 0.0f, 2.0f) << "trailing straight behind";
    EXPECT_FALSE(orbit->isSwipeOn);
    // The distance is measured on the level, leaving out y, so raising the camera does not pass
    // for standing clear of the stern.
    const float behind = glm::length(glm::vec2(engine.world().find("Main Camera")->transform().position().x -
                                                   player().transform().position().x,
                                               engine.world().find("Main Camera")->transform().position().z -
                                                   player().transform().position().z));
    EXPECT_NEAR(behind, 3.5f * orbit->scale, 0.5f) << "clear of the stern";

    engine.runFor(0.8);  // half way through the first swipe, to the right
    EXPECT_TRUE(orbit->isSwipeOn) << "pressing the open water switched swiping on";
    engine.runFor(0.7);  // lifted
    EXPECT_FALSE(orbit->isSwipeOn);
    const float swung = cameraBearing();
    EXPECT_GT(std::abs(swung), 30.0f) << "the view went round";
    EXPECT_GE(orbit->height, Orbit::kMinSwipeHeight);

    engine.runFor(3.0);  // the swipe back, to the left
    // The return is judged against the swing itself: after a swing of 40 degrees the camera must
    // end within 10 of straight behind.
    EXPECT_LT(std::abs(cameraBearing()), std::abs(swung) * 0.25f) << "back behind the boat";
}

TEST_F(LevelCameras, TheSonarAndTheChartShowTheLevelsEnemiesAndAPingDropsBlipsForTheChartCamera) {
    open("Level5", "1.0 key down R\n1.1 key up R\n");
    // Stops at half a second, before R goes down at 1.0, so the markers and chart dots are counted
    // before the ping.
    engine.runFor(0.5);
    auto* enemies = engine.world().find(SceneNames::Object::EnemyGroup);
    ASSERT_NE(enemies, nullptr);
    // The expected number comes from the scene's own enemy group, so adding or removing an enemy
    // in the level does not break the test.
    const size_t count = enemies->transform().children().size();
    ASSERT_GT(count, 0u);
    EXPECT_EQ(BinnacleScript::radarMarkers.size(), count) << "every ship and tower has a sonar marker";
    auto* chart = engine.world().find("HUD")->transform().find("Chart")->gameObject().getComponent<MiniMapHandler>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->_EnemyArray.size(), count) << "and a place on the chart";
    ASSERT_TRUE(chart->_arrEnemyIndicator && !chart->_arrEnemyIndicator->empty());
    glm::vec3 dot[4];
    chart->_arrEnemyIndicator->front()->getComponent<engine::RectTransform>()->worldCorners(dot);
    EXPECT_GT(glm::length(dot[3] - dot[0]), 6.0f) << "a dot the player can see, in pixels";
    EXPECT_LT(glm::length(dot[3] - dot[0]), 30.0f);

    auto* sonar = engine.world().find("HUD")->transform().find("Radar")->gameObject().getComponent<BinnacleScript>();
    ASSERT_NE(sonar, nullptr);
    engine::Camera* chartCamera = sonar->miniMapCamera.get();
    ASSERT_NE(chartCamera, nullptr);
    EXPECT_EQ(chartCamera->transform().parent(), &player().transform()) << "the chart camera rides over the boat";
    EXPECT_FALSE(chartCamera->gameObject().compareTag(engine::Camera::kMainCameraTag));

    engine.runFor(1.0);  // R pinged
    auto* ping = chartCamera->gameObject().getComponent<Radar>();
    ASSERT_EQ(ping->radarObjects.size(), count);
    const int shown = engine::Layers::nameToLayer(SceneNames::Layer::RadarLayer);
    const int hidden = engine::Layers::nameToLayer(SceneNames::Layer::Invisible);
    // Blip i and border i belong to the same contact. Either may be the one shown, but exactly one
    // of the two must be on the radar layer, and the other hidden.
    for (size_t i = 0; i < count; ++i) {
        const int blip = ping->radarObjects[i]->layer(), border = ping->borderObjects[i]->layer();
        EXPECT_TRUE((blip == shown && border == hidden) || (blip == hidden && border == shown)) << i;
    }
    // A culling mask holds one bit for each layer, so the shown layer's bit must be clear in the
    // main view and set in the chart camera.
    const uint32_t mainMask = engine::Camera::main()->cullingMask;
    EXPECT_EQ(mainMask & (1u << shown), 0u) << "the main view leaves the blips to the chart";
    EXPECT_NE(chartCamera->cullingMask & (1u << shown), 0u);
}

TEST_F(LevelCameras, TheBinocularsLookAheadOfTheBowThroughARoundLens) {
    // The binocular button is at the top right; the first press only readies it.
    open("Level2",
         "0.5 pointer move 1105 745\n0.6 pointer down 0\n0.7 pointer up 0\n0.8 pointer down 0\n0.9 pointer up 0\n");
    engine.runFor(1.5);
    engine::GameObject* bino = engine.world().find("Main Camera")->transform().find("BinocularCamera")
                                   ? &engine.world().find("Main Camera")->transform().find("BinocularCamera")->gameObject()
                                   : nullptr;
    ASSERT_NE(bino, nullptr);
    EXPECT_TRUE(bino->activeSelf());
    auto* overlay = engine.world().find("HUD")->transform().find("Bino");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    // Ahead of the bow, looking the way the boat looks (give or take the view's pitch).
    const engine::Transform& sub = player().transform();
    const glm::vec3 ahead = bino->transform().position() - sub.position();
    EXPECT_GT(glm::dot(ahead, sub.forward()), 5.0f);
    // The dot product of two unit directions is the cosine of the angle between them, so 0.95
    // allows about 18 degrees.
    EXPECT_GT(glm::dot(bino->transform().forward(), sub.forward()), 0.95f);
    glm::vec3 corners[4];
    overlay->find("BinoLens")->gameObject().getComponent<engine::RectTransform>()->worldCorners(corners);
    // Compares the two edges that meet at corner 0: a lens stretched with the screen would have
    // them differ by more than a pixel.
    EXPECT_NEAR(glm::length(corners[3] - corners[0]), glm::length(corners[1] - corners[0]), 1.0f) << "the lens is round";
}

TEST_F(LevelCameras, SurfacedTheBinocularsLookOverTheWaterNotFromUnderIt) {
    // Climb to the surface with the throttle, then the binoculars (two presses).
    open("Level2", "0.2 key down PageUp\n6.0 key up PageUp\n6.5 pointer move 1105 745\n6.6 pointer down 0\n"
                   "6.7 pointer up 0\n6.8 pointer down 0\n6.9 pointer up 0\n");
    // The throttle is held for 5.8 seconds to climb, and the second press is released at 6.9, so
    // at 7.5 both the climb and the switch to the binoculars are done.
    engine.runFor(7.5);
    engine::Transform* bino = engine.world().find("Main Camera")->transform().find("BinocularCamera");
    ASSERT_NE(bino, nullptr);
    ASSERT_TRUE(bino->gameObject().activeSelf());
    const float surface = SubmarineMovement::kSurfaceHeight;
    // This and the check of the main view's height are preconditions: with the boat still deep,
    // comparing the lens with the water's surface would prove nothing.
    ASSERT_GT(player().transform().position().y, surface - 1.5f) << "the boat has surfaced";
    const float eye = engine::Camera::main()->transform().position().y;
    ASSERT_GT(eye, surface + 1.0f) << "the main view is above the water";
    EXPECT_GT(bino->position().y, surface + 1.0f) << "the lens looks over the water as the view does";
    EXPECT_NEAR(bino->position().y, eye, 0.5f) << "level with the main view";
}

TEST_F(LevelCameras, BehindTheCompletePageAFingerTurnsTheCameraRoundTheBoatAndTheWheelZooms) {
    // A finger drag to the right, then the wheel.
    open("Level1", "2.0 touch begin 0 640 620\n2.1 touch move 0 700 620\n2.2 touch move 0 760 620\n"
                   "2.3 touch end 0 760 620\n2.6 scroll 3\n");
    // Half a second of play comes before the page and one second after it, so the camera is read
    // at 1.5, ahead of the touch at 2.0. The next waits end at 2.4, past the drag, and 2.9, past
    // the wheel at 2.6.
    engine.runFor(0.5);
    GameManger::instance->showLevelWinPopUp();
    engine.runFor(1.0);
    engine::Transform* eye = engine.world().find("Pages")->transform().find("LevelCompletePage/VictoryCamera");
    ASSERT_NE(eye, nullptr);
    ASSERT_TRUE(eye->gameObject().activeInHierarchy());
    auto* orbit = eye->gameObject().getComponent<CameraMove>();
    EXPECT_EQ(orbit->target.get(), &player());
    EXPECT_FLOAT_EQ(orbit->distance, orbit->minDistance) << "it settled in close";
    const float yaw = orbit->x;
    engine.runFor(0.9);  // the drag to the right
    EXPECT_GT(orbit->x, yaw + 10.0f);
    engine.runFor(0.5);  // the wheel
    // The camera began at its minimum distance, so a turn of the wheel can only show as a greater
    // one, still within the maximum.
    EXPECT_GT(orbit->distance, orbit->minDistance);
    EXPECT_LE(orbit->distance, orbit->maxDistance);
    // After turning and zooming the camera must still sit on a sphere of radius distance, centred
    // yOffset above the boat.
    EXPECT_NEAR(glm::distance(eye->position(), player().transform().position() + glm::vec3(0, orbit->yOffset, 0)),
                orbit->distance, 0.01f);
}

}  // namespace
