/*
 * Checks Orbit, the camera that trails the submarine and can be swung round it by swipes, the
 * right stick or an automatic spin. Input adds to a heading offset and a height, and the follow
 * step eases the camera towards the place these give behind the player. The first frame runs the
 * start code, which overwrites the scene's height, distance and damping, so tests that want other
 * values set them after it. Swiping must be switched on for touches and the spin to count, and a
 * swipe's speed carries on and fades over later frames.
 */
#include "game/hud/Orbit.h"

#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/enemies/jetPlane.h"
#include "tests/game/hud/CameraFixture.h"

namespace {

using engine::Input;

class OrbitTest : public testing_support::CameraFixture {
protected:
    // The members are initialised in this order: the camera object must exist before Orbit is
    // added to it, and the submarine before the constructor hands it over as the player.
    engine::GameObject& sub = engine.world().createObject("Submarine");
    engine::GameObject& cameraObject = engine.world().createObject("Main Camera");
    Orbit& orbit = cameraObject.addComponent<Orbit>();

    OrbitTest() { orbit.player = &sub; }

    // A swipe step each frame: swiping on from the first frame.
    void swipeOn() {
        orbit.SwipeOn();
        frame();
    }
    // These three each queue one event for finger 0 and run one frame, so every call also costs a
    // frame of decay.
    void begin(glm::vec2 p) { frame([p](Input& in) { in.touchBegin(0, p); }); }
    void move(glm::vec2 p) { frame([p](Input& in) { in.touchMove(0, p); }); }
    void lift(glm::vec2 p) { frame([p](Input& in) { in.touchEnd(0, p); }); }
};

TEST_F(OrbitTest, StartSetsTheSwipeZoneAndReplacesTheSceneValues) {
    // All four differ from the values expected below, so the checks can only pass if the start
    // code replaced them.
    orbit.height = 7;
    orbit.distance = 20;
    orbit.damp_height = 1;
    orbit.damp_rotation = 2;
    frame();
    EXPECT_EQ(Orbit::instance.get(), &orbit);
    EXPECT_FLOAT_EQ(orbit.x_point, 480.0f);
    EXPECT_FLOAT_EQ(orbit.width_point, 1920.0f - 1920.0f / 2.71f);
    EXPECT_FLOAT_EQ(orbit.y_point, 216.0f);
    EXPECT_FLOAT_EQ(orbit.height_point, 900.0f);
    EXPECT_EQ(orbit.height, 1.0f);
    EXPECT_EQ(orbit.distance, 3.5f);
    EXPECT_EQ(orbit.damp_height, 10.0f);
    EXPECT_EQ(orbit.damp_rotation, 50.0f);
}

TEST_F(OrbitTest, OnlyATouchThatBeginsStrictlyInsideTheZoneStartsASwipe) {
    const float right = 1920.0f - 1920.0f / 2.71f;  // 1211.5
    struct Case { glm::vec2 at; bool starts; };
    const Case cases[] = {
        {{480, 500}, false}, {{481, 500}, true},  {{right - 0.5f, 500}, true}, {{right + 0.5f, 500}, false},
        {{800, 216}, false}, {{800, 217}, true},  {{800, 899}, true},          {{800, 900}, false},
    };
    swipeOn();
    // Each edge is tried on both sides, and the edge itself is outside: x 480 fails and 481
    // passes. Lifting the finger every time makes the next case a fresh touch.
    for (const Case& c : cases) {
        begin(c.at);
        EXPECT_EQ(orbit.isScreenTouched, c.starts) << c.at.x << ", " << c.at.y;
        lift(c.at);
        EXPECT_FALSE(orbit.isScreenTouched);
    }
}

TEST_F(OrbitTest, ASwipeThatStartsOutsideTheZoneNeverTurnsTheView) {
    swipeOn();
    begin({100, 500});
    // The finger is now inside the zone, but what counts is where the touch began.
    move({800, 500});
    move({900, 600});
    EXPECT_FALSE(orbit.isScreenTouched);
    EXPECT_EQ(orbit.rot_offset.y, 0.0f);
    EXPECT_EQ(orbit.offsetX, 0.0f);
}

TEST_F(OrbitTest, ASwipeCoastsAfterTheFingerLiftsAndDecaysByATenthAFrame) {
    swipeOn();
    begin({600, 500});
    move({700, 500});  // x_diff 100: velocity 10, then this frame's decay
    EXPECT_FLOAT_EQ(orbit.x_diff, 100.0f);
    EXPECT_FLOAT_EQ(orbit.offsetX, 9.0f);
    lift({700, 500});
    // The frames of the move and of the lift each decayed the speed once, so eight more make ten:
    // 10 x 0.9^10 is about 3.49.
    for (int i = 0; i < 8; ++i) frame();
    // Ten decays since the velocity was 10.
    EXPECT_NEAR(orbit.offsetX, 10.0f * std::pow(0.9f, 10.0f), 1e-4f);
    EXPECT_NEAR(orbit.offsetX, 3.49f, 0.01f);
    // The heading offset took every decayed step: 10 x (0.9 + ... + 0.9^10).
    EXPECT_NEAR(orbit.rot_offset.y, -10.0f * 0.9f * (1.0f - std::pow(0.9f, 10.0f)) / 0.1f, 1e-3f);
}

TEST_F(OrbitTest, SwipingKeepsTheHeightBetweenItsLimits) {
    swipeOn();
    EXPECT_EQ(orbit.height, Orbit::kMinSwipeHeight) << "the start height 1 lies below the limit";
    begin({600, 500});
    move({600, 400});  // down: raises the camera, far past the top
    EXPECT_EQ(orbit.height, Orbit::kMaxSwipeHeight);
    move({600, 300});
    move({600, 700});  // up: lowers it
    EXPECT_EQ(orbit.height, Orbit::kMinSwipeHeight);
    // With swiping off the limits no longer apply, so a height of 1, below kMinSwipeHeight,
    // survives the frame.
    orbit.SwipeOff();
    orbit.height = 1;
    frame();
    EXPECT_EQ(orbit.height, 1.0f) << "with swiping off the height is the scene's";
}

TEST_F(OrbitTest, ASecondFingerEndsTheSwipe) {
    swipeOn();
    begin({600, 500});
    frame([](Input& in) { in.touchBegin(1, {900, 500}); });
    EXPECT_FALSE(orbit.isScreenTouched);
    // Lifting the second finger leaves one touch on the screen, which moves in the same frame and
    // again in the next. Neither move may count, since that touch began before the swipe was
    // broken off.
    frame([](Input& in) {
        in.touchEnd(1, {900, 500});
        in.touchMove(0, {800, 500});
    });
    frame([](Input& in) { in.touchMove(0, {900, 500}); });
    EXPECT_FALSE(orbit.isScreenTouched) << "the remaining finger does not take the swipe up again";
    EXPECT_EQ(orbit.rot_offset.y, 0.0f);
}

TEST_F(OrbitTest, TheSpinTurnsTheViewHalfADegreeAFrameAtHeightSix) {
    orbit.isrotateCam = true;
    frame();
    EXPECT_EQ(orbit.rot_offset.y, 0.0f) << "no spin while swiping is off";
    orbit.SwipeOn();
    // Four frames at half a degree give 2 degrees; the frame run before swiping was on added
    // nothing.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FLOAT_EQ(orbit.rot_offset.y, 2.0f);
    EXPECT_EQ(orbit.height, 6.0f);
}

TEST_F(OrbitTest, TheRightStickSwingsTheViewAndRaisesItOnlyWhileSwipingIsOn) {
    // The heading change of one frame at full stick, before any decay.
    const float step = Orbit::kStickPixelsPerFrame * orbit.sensitivity;
    engine.input().virtualInput().setAxis(Input::kLookXAxis, 1.0f);
    engine.input().virtualInput().setAxis(Input::kLookYAxis, -1.0f);
    frame();
    EXPECT_FLOAT_EQ(orbit.rot_offset.y, -step) << "swiping off: the heading swings";
    EXPECT_EQ(orbit.height, 1.0f) << "swiping off: the follow height stays";
    engine.input().virtualInput().setAxis(Input::kLookXAxis, 0.0f);
    frame();
    EXPECT_FLOAT_EQ(orbit.rot_offset.y, -step) << "swiping off: no coasting";

    // Cleared so that the next figures start from zero. The height of 5 leaves room for the
    // stick's small rise to show without meeting a limit.
    orbit.rot_offset.y = 0.0f;
    engine.input().virtualInput().setAxis(Input::kLookXAxis, 1.0f);
    orbit.SwipeOn();
    orbit.height = 5.0f;
    frame();
    EXPECT_FLOAT_EQ(orbit.rot_offset.y, -step * Orbit::kInertia) << "full right as a finger moving right";
    EXPECT_FLOAT_EQ(orbit.height, 5.0f + step * Orbit::kInertia) << "stick down raises the view";
    engine.input().virtualInput().setAxis(Input::kLookXAxis, 0.0f);
    engine.input().virtualInput().setAxis(Input::kLookYAxis, 0.0f);
    frame();
    // The second frame adds the first frame's decayed step, decayed once more: step x k + step x k
    // x k, with k for kInertia.
    EXPECT_FLOAT_EQ(orbit.rot_offset.y, -step * Orbit::kInertia * (1 + Orbit::kInertia)) << "released, it coasts like a swipe";
}

TEST_F(OrbitTest, TheCameraTrailsTheSubmarineAndLooksAtIt) {
    sub.transform().setPosition({10, -2, 5});
    sub.transform().setEulerAngles({0, 90, 0});
    // Sixty frames give the easing time to settle, so the checks see the resting place. The
    // submarine faces +x, which puts the camera at x 10 - 3.5 = 6.5 and y -2 + 1 = -1.
    for (int i = 0; i < 60; ++i) frame();
    // Behind a submarine heading +x, 3.5 m back and 1 m up.
    const glm::vec3 p = cameraObject.transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p, glm::vec3(6.5f, -1.0f, 5.0f), 1e-3f))) << p.x << " " << p.y << " " << p.z;
    const glm::vec3 toSub = glm::normalize(sub.transform().position() - p);
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), toSub), 0.9999f);

    // A heading offset of 90 degrees swings the camera a quarter turn round.
    orbit.rot_offset.y = 90;
    // The offset is taken off the submarine's heading: 90 - 90 = 0 faces +z, so the camera rests
    // at z 5 - 3.5 = 1.5.
    for (int i = 0; i < 60; ++i) frame();
    const glm::vec3 q = cameraObject.transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(q, glm::vec3(10.0f, -1.0f, 1.5f), 1e-3f))) << q.x << " " << q.y << " " << q.z;

    // A scale of 3 trails three times as far back and as high.
    orbit.scale = 3.0f;
    // Three times 3.5 is 10.5 back, z 5 - 10.5 = -5.5, and three times 1 is 3 up, y -2 + 3 = 1.
    for (int i = 0; i < 60; ++i) frame();
    const glm::vec3 r = cameraObject.transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(r, glm::vec3(10.0f, 1.0f, -5.5f), 1e-3f))) << r.x << " " << r.y << " " << r.z;
}

TEST_F(OrbitTest, TheHeightEasesAndWithoutAPlayerTheCameraStaysUntilOneIsTagged) {
    sub.transform().setPosition({0, 0, 0});
    cameraObject.transform().setPosition({0, 11, -3.5f});
    frame();  // start, and one step of 10/60 of the way from 11 to 1
    EXPECT_NEAR(cameraObject.transform().position().y, 11.0f - 10.0f / 6.0f, 1e-4f);

    orbit.player = nullptr;
    const glm::vec3 before = cameraObject.transform().position();
    // The submarine moves far away while unassigned, so any following would shift the camera.
    sub.transform().setPosition({50, 0, 0});
    frame();
    EXPECT_EQ(cameraObject.transform().position(), before);

    // A tag finds the submarine once it is awake.
    orbit.playerTag = "Player";
    // The tag is set on Orbit but not yet on the submarine; the search has to be tried again on a
    // later frame for the check below to pass.
    frame();
    EXPECT_EQ(cameraObject.transform().position(), before) << "nothing tagged yet";
    sub.setTag("Player");
    frame();
    EXPECT_EQ(orbit.player.get(), &sub);
    EXPECT_NE(cameraObject.transform().position(), before);
}

TEST_F(OrbitTest, TheCameraShakeHandsTheCameraBackToTheFollowCamera) {
    auto& shaker = cameraObject.addComponent<jetPlane>();
    shaker.isMainCamera = true;
    frame();
    shaker.ShakeCamera();
    EXPECT_FALSE(orbit.enabled());
    int shaking = 0;
    // The bound of ten frames ends the loop even if the camera is not handed back, and the count
    // then fails the check.
    for (int i = 0; i < 10 && !orbit.enabled(); ++i) {
        frame();
        if (!orbit.enabled()) ++shaking;
    }
    EXPECT_EQ(shaking, 5);
    EXPECT_TRUE(orbit.enabled());
}

}  // namespace
