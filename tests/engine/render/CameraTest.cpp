/*
 * Checks which cameras are chosen and how they map between world and pixels. The choosing
 * functions are static and take no engine, so they answer for the engine the fixture has just
 * built. Projection tests pass a screen size and work with round numbers, mostly a 90 degree view,
 * where the view's height is twice the distance. Screen points count from the bottom left, and
 * their z is the distance ahead of the camera.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"

namespace {

using engine::Camera;

// Wider than tall by 1.6, so a mix-up of width and height shows in the results.
constexpr glm::ivec2 kScreen{1280, 800};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A new fixture, and with it a new engine, is built for each test; the checks for no camera at all
// depend on that. The cameras belong to the world, so the references last as long as the engine.
struct CameraFixture : ::testing::Test {
    engine::Engine engine;
    Camera& camera(glm::vec3 position = glm::vec3(0.0f), const char* name = "Camera") {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<Camera>();
    }
};

TEST_F(CameraFixture, TheViewOnTopIsTheScreenCameraOfHighestDepth) {
    EXPECT_EQ(Camera::topScreenCamera(), nullptr);
    Camera& main = camera({}, "Main");
    Camera& zoom = camera({}, "Binoculars");
    zoom.depth = 1.0f;
    Camera& chart = camera({}, "Chart");
    chart.depth = 5.0f;
    // Chart has the highest depth of the three, so it would win if drawing into a texture did not
    // rule it out.
    chart.targetTexture = engine::Texture::renderTarget("Chart", 64, 64);
    EXPECT_EQ(Camera::topScreenCamera(), &zoom) << "a camera drawing into a texture is not on the screen";
    zoom.gameObject().setActive(false);
    EXPECT_EQ(Camera::topScreenCamera(), &main);
    Camera& later = camera({}, "Later");  // equal depth: the one drawn later
    EXPECT_EQ(Camera::topScreenCamera(), &later);
}

TEST_F(CameraFixture, PerspectiveProjectsOntoPixelsFromTheBottomLeft) {
    Camera& c = camera();
    c.fieldOfView = 90.0f;  // at 10 m ahead the view is 20 m tall and 32 m wide
    // This is 16 m, half the view's width at 10 m. A point 8 m left is then half way to the edge:
    // 640 - 320 = 320.
    const float halfWidth = 10.0f * 1280.0f / 800.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {640, 400, 10}},
        {{0, 10, 10}, {640, 800, 10}},          // top edge
        {{0, -10, 10}, {640, 0, 10}},           // bottom edge
        {{halfWidth, 0, 10}, {1280, 400, 10}},  // right edge: +x is right
        {{-halfWidth / 2, 5, 10}, {320, 600, 10}},
        {{0, 5, 20}, {640, 500, 20}},  // twice as far, half as high on screen
    };
    for (const Case& k : cases) expectNear(c.worldToScreenPoint(k.world, kScreen), k.screen);
}

TEST_F(CameraFixture, ProjectionFollowsTheCameraPoseAndViewport) {
    Camera& c = camera({5, 2, -3});
    // Unturned, a camera looks along +z; a yaw of 90 degrees swings that to +x.
    c.transform().setEulerAngles({0, 90, 0});  // now looking along +x
    c.fieldOfView = 90.0f;
    c.viewport = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);  // the right half of the screen
    // 10 m ahead along +x, 10 m up: the top of a viewport 640 x 800 starting at x 640.
    expectNear(c.worldToScreenPoint({15, 12, -3}, kScreen), {960, 800, 10});
    EXPECT_EQ(c.pixelRect(kScreen), engine::Rect(640, 0, 640, 800));
    // The point lies 10 m behind, so z is negative. Callers need this sign, as x and y alone do
    // not tell front from back.
    EXPECT_LT(c.worldToScreenPoint({-5, 2, -3}, kScreen).z, 0.0f) << "behind the camera";
}

TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeight) {
    Camera& c = camera({0, 10, 0});
    c.projection = engine::Projection::Orthographic;
    // The view is 40 m tall and, at 1.6, 64 m wide, so z 20 is the top edge and x 32 the right
    // edge.
    c.orthographicSize = 20.0f;
    c.transform().setEulerAngles({90, 0, 0});  // looking straight down, +z up the screen
    // The last value is still the distance ahead: from height 10 down to 0 is 10, and down to -30
    // is 40.
    expectNear(c.worldToScreenPoint({0, 0, 20}, kScreen), {640, 800, 10});
    expectNear(c.worldToScreenPoint({32, 0, 0}, kScreen), {1280, 400, 10});
    // Depth does not shrink anything.
    expectNear(c.worldToScreenPoint({0, -30, 0}, kScreen), {640, 400, 40});
}

TEST_F(CameraFixture, ScreenPointsAndRaysLeadBackToTheWorld) {
    for (auto projection : {engine::Projection::Perspective, engine::Projection::Orthographic}) {
        // Each pass makes its own camera, and the last line of the loop switches it off before the
        // next.
        Camera& c = camera({1, 2, 3});
        c.projection = projection;
        c.transform().setEulerAngles({15, -40, 5});
        const glm::vec3 world(-4, 1, 12);
        const glm::vec3 screen = c.worldToScreenPoint(world, kScreen);
        // The z kept from the projection is what makes the way back exact; x and y alone give just
        // a ray.
        expectNear(c.screenToWorldPoint(screen, kScreen), world);
        const engine::Ray ray = c.screenPointToRay({screen.x, screen.y}, kScreen);
        // Measured from the ray's own origin and not from the camera, since orthographic rays
        // start at different places across the view.
        const glm::vec3 toPoint = world - ray.origin;
        expectNear(glm::normalize(toPoint), ray.direction);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        c.gameObject().setActive(false);
    }
}

TEST_F(CameraFixture, ACameraDrawingIntoATextureProjectsOntoTheTexture) {
    Camera& c = camera({0, 0, -10});
    c.fieldOfView = 90.0f;
    c.targetTexture = engine::Texture::renderTarget("Radar", 256, 128);
    EXPECT_EQ(c.renderTarget(), c.targetTexture.get());
    EXPECT_EQ(c.surfaceSize(kScreen), glm::ivec2(256, 128));
    EXPECT_EQ(c.pixelRect(kScreen), engine::Rect(0, 0, 256, 128));
    // The ratio is the texture's 256 / 128; the screen's would be 1.6.
    EXPECT_FLOAT_EQ(c.aspect(kScreen), 2.0f);
    // A point on the axis lands in the texture's middle, whatever the screen;
    // 10 m ahead the view is 20 m tall and 40 m wide.
    for (glm::ivec2 screen : {kScreen, glm::ivec2(640, 1136)}) {
        expectNear(c.worldToScreenPoint({0, 0, 0}, screen), {128, 64, 10});
        // Half of 40 m to the right and half of 20 m down is the bottom right corner, (256, 0).
        expectNear(c.worldToScreenPoint({20, -10, 0}, screen), {256, 0, 10});
    }
    // No screen size is needed here, because the texture gives the surface.
    const engine::Ray ray = c.screenPointToRay({128, 64});
    expectNear(ray.direction, {0, 0, 1});
    expectNear(c.screenToWorldPoint({256, 128, 10}), {20, 10, 0});

    c.viewport = engine::Rect(0.5f, 0.5f, 0.5f, 0.5f);  // the texture's top-right quarter
    EXPECT_EQ(c.pixelRect(kScreen), engine::Rect(128, 64, 128, 64));
    // The quarter starts at (128, 64) and is 128 x 64, so its middle is (128 + 64, 64 + 32).
    expectNear(c.worldToScreenPoint({0, 0, 0}, kScreen), {192, 96, 10});

    c.targetTexture = engine::Texture::solid("Paint", engine::Color::white(), 16, 16);
    EXPECT_EQ(c.renderTarget(), nullptr) << "an ordinary picture is no target: the camera stays on the screen";
    // The viewport is kept as fractions, so the same quarter now covers half of 1280 by half of
    // 800.
    EXPECT_EQ(c.pixelRect(kScreen), engine::Rect(640, 400, 640, 400));
}

TEST_F(CameraFixture, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera& untagged = camera({}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera({}, "First");
    first.gameObject().setTag("MainCamera");
    Camera& second = camera({}, "Second");
    second.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component and deactivating its object both take a camera out of the choice,
    // and the next tagged one steps in.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The list leaves out the two switched-off cameras as well, while the tag plays no part in it.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&untagged});
}

TEST_F(CameraFixture, AllCamerasRunFromLowestDepthThenCreationOrder) {
    Camera& a = camera({}, "A");
    Camera& b = camera({}, "B");
    Camera& c = camera({}, "C");
    a.depth = 1;
    b.depth = -1;
    c.depth = 1;
    // B comes first with -1; A and C tie at 1 and keep the order they were made in. The later of
    // equals is thus drawn last, which agrees with the choice of the top camera.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
}

TEST_F(CameraFixture, TheScreenSizeComesFromTheInputOrTheDefault) {
    // Until the input is told a size, the default stands in.
    EXPECT_EQ(Camera::currentScreenSize(), glm::ivec2(1280, 800));
    engine.input().setScreenSize(1920, 1080);
    EXPECT_EQ(Camera::currentScreenSize(), glm::ivec2(1920, 1080));
}

}  // namespace
