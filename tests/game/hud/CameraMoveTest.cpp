/*
 * Feeds touches and wheel steps to an orbiting camera frame by frame and checks its yaw, pitch,
 * distance and position around a target. In CameraMove, x is the yaw and y the pitch, both in
 * degrees. About 0.3 s after the start an opening move sets distance and yaw, so most tests call
 * settle() first, or it would overwrite what they set up. The last tests cover the cases where the
 * camera stays put and the search for a target by tag.
 */
#include "game/hud/CameraMove.h"

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "tests/game/hud/CameraFixture.h"

namespace {

using engine::Input;

// An angle beyond 360 either way is brought back by one turn before the limits apply. So -400
// becomes -40 and is then raised to 10, and 370 becomes 10 although it lies within 0 to 400.
// Exactly -360 is not wrapped.
TEST(CameraMoveClamp, WrapsOneTurnThenClamps) {
    struct Case { float angle, min, max, expected; };
    const Case cases[] = {
        {100, 10, 80, 80},   {-400, 10, 80, 10}, {45, 10, 80, 45},   {5, 10, 80, 10},
        {-400, -90, 90, -40}, {400, -90, 90, 40}, {-360, -400, 0, -360}, {370, 0, 400, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle << " in [" << c.min << ", " << c.max << "]";
}

class CameraMoveTest : public testing_support::CameraFixture {
protected:
    // The order of these members matters: make() runs while cam is being initialised and uses both
    // objects, so they have to be declared before it.
    engine::GameObject& target = engine.world().createObject("Garage");
    engine::GameObject& cameraObject = engine.world().createObject("GarageCamera");
    CameraMove& cam;

    CameraMoveTest() : cam(make()) {}
    CameraMove& make() {
        cameraObject.addComponent<engine::Camera>();
        auto& c = cameraObject.addComponent<CameraMove>();
        c.target = &target;
        c.canDrag = true;
        return c;
    }
    // Runs past the opening move, which sets distance 0.5 and yaw -15.
    void settle() {
        // 25 frames are about 0.42 s, past the 0.3 s at which the opening move happens.
        for (int i = 0; i < 25; ++i) frame();
    }
    // The expected position, worked out from the camera's own angles: back along the turned z axis
    // by the distance, from a point yOffset above the target.
    glm::vec3 orbitPoint() const {
        return engine::Transform::fromEuler({cam.y, cam.x, 0}) * glm::vec3(0, 0, -cam.distance) +
               target.transform().position() + glm::vec3(0, cam.yOffset, 0);
    }
};

TEST_F(CameraMoveTest, StartsFromItsPoseAndMovesInAfterThreeTenthsOfASecond) {
    cameraObject.transform().setEulerAngles({30, 70, 0});
    auto& body = cameraObject.addComponent<engine::RigidBody>();
    frame();
    EXPECT_NEAR(cam.x, 70.0f, 1e-3f);
    EXPECT_NEAR(cam.y, 30.0f, 1e-3f);
    // FreezeRotation is used as a mask, and comparing with the whole mask requires each of its
    // bits to be set.
    EXPECT_EQ(body.constraints() & engine::RigidBodyConstraints::FreezeRotation, engine::RigidBodyConstraints::FreezeRotation);
    for (int i = 0; i < 15; ++i) frame();  // 0.27 s
    EXPECT_NEAR(cam.x, 70.0f, 1e-3f);
    EXPECT_EQ(cam.distance, cam.maxDistance) << "the first frame's wheel step clamped 30";
    settle();
    EXPECT_EQ(cam.x, -15.0f);
    EXPECT_EQ(cam.distance, 0.5f);
}

TEST_F(CameraMoveTest, LandsOnTheOrbitPointAndFingersTurnIt) {
    target.transform().setPosition({3, 1, -2});
    cam.yOffset = 0.25f;
    settle();
    EXPECT_EQ(cam.y, 10.0f) << "the level pitch is raised to the lower limit";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(cameraObject.transform().position(), orbitPoint(), 1e-4f)));

    frame([](Input& in) { in.touchBegin(0, {500, 500}); });
    frame([](Input& in) { in.touchMove(0, {510, 490}); });
    // 10 pixels x 175 x 0.02 add 35 degrees of yaw. The finger's y falls by 10, which adds 10 x 75
    // x 0.02 = 15 degrees of pitch, so that axis is reversed.
    EXPECT_NEAR(cam.x, -15.0f + 10 * 175 * 0.02f, 1e-3f);
    EXPECT_NEAR(cam.y, 10.0f + 10 * 75 * 0.02f, 1e-3f);
    EXPECT_EQ(cam.touch.deltaPosition, glm::vec2(10, -10));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(cameraObject.transform().position(), orbitPoint(), 1e-4f)));
    frame();  // a finger that stays still turns nothing
    EXPECT_NEAR(cam.y, 25.0f, 1e-3f);
    // 490 pixels would add 735 degrees of pitch, far over the limit of 80.
    frame([](Input& in) { in.touchMove(0, {510, 0}); });
    EXPECT_EQ(cam.y, 80.0f) << "pitch stops at the upper limit";
}

TEST_F(CameraMoveTest, TheWheelZoomsWithinTheLimits) {
    // Raised from 1.5 so that the upper limit does not interfere. The second wheel step then runs
    // into the lower limit of 0.5.
    cam.maxDistance = 10;
    settle();
    frame([](Input& in) { in.scroll(10); });  // x 0.1: one more distance
    EXPECT_FLOAT_EQ(cam.distance, 1.0f);
    frame([](Input& in) { in.scroll(-20); });
    EXPECT_FLOAT_EQ(cam.distance, 0.5f);
}

TEST_F(CameraMoveTest, APinchMovesTheDistanceAndTheNextFrameClampsIt) {
    cam.pinchSpeed = 1;
    settle();
    frame([](Input& in) {
        in.touchBegin(0, {400, 400});
        in.touchBegin(1, {600, 400});
    });
    frame([](Input& in) {
        in.touchMove(0, {350, 400});
        in.touchMove(1, {650, 400});
    });
    // Spreading by 100 pixels of relative movement: + 100 / 10.
    EXPECT_FLOAT_EQ(cam.curDist, 300.0f);
    // The fingers go from 200 to 300 pixels apart, so 0.5 + 100 / 10 = 10.5. The pinch itself is
    // not clamped. The limit of 1.5 takes hold in the next frame.
    EXPECT_FLOAT_EQ(cam.distance, 10.5f);
    frame();
    EXPECT_FLOAT_EQ(cam.distance, cam.maxDistance);
    frame([](Input& in) {
        in.touchMove(0, {360, 400});
        in.touchMove(1, {640, 400});
    });
    // From 300 to 280 pixels apart is 20 / 10 = 2 less, so the distance is even negative until the
    // next clamp.
    EXPECT_FLOAT_EQ(cam.distance, 1.5f - 2.0f) << "closing zooms the other way";
}

TEST_F(CameraMoveTest, IdleWithoutDragTargetOrCamera) {
    struct Case { const char* what; std::function<void()> spoil; };
    const Case cases[] = {
        {"canDrag off", [this] { cam.canDrag = false; }},
        {"no target", [this] { cam.target = nullptr; }},
        {"no camera", [this] { engine.world().destroy(*cameraObject.getComponent<engine::Camera>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        // The cases share one camera, so whatever the previous case spoiled is restored first.
        cam.canDrag = true;
        cam.target = &target;
        if (!cameraObject.getComponent<engine::Camera>()) cameraObject.addComponent<engine::Camera>();
        c.spoil();
        // Lets the change take effect, including the removal of a destroyed camera, before the
        // test position is planted.
        frame();
        cameraObject.transform().setPosition({7, 7, 7});
        frame([](Input& in) { in.scroll(5); });
        EXPECT_EQ(cameraObject.transform().position(), glm::vec3(7, 7, 7));
        EXPECT_EQ(cam.distance, 0.5f);
    }
}

TEST_F(CameraMoveTest, ATagFindsTheTargetOnceItIsAwake) {
    settle();
    cam.canDrag = true;
    // With no target set, the tag is looked up again in later frames, so an object tagged
    // afterwards is still picked up.
    cam.target = nullptr;
    cam.targetTag = "Player";
    cameraObject.transform().setPosition({7, 7, 7});
    frame();
    EXPECT_EQ(cameraObject.transform().position(), glm::vec3(7, 7, 7)) << "nothing tagged yet";
    target.setTag("Player");
    frame();
    EXPECT_EQ(cam.target.get(), &target);
    EXPECT_NE(cameraObject.transform().position(), glm::vec3(7, 7, 7));
}

}  // namespace
