/*
 * Tests two camera effects frame by frame. A shake is kept as an offset that the shaker passes to
 * the camera on the same object, apart from the transform, so it can fade out without moving the
 * rig. The follower does move its own transform, closing in on a place behind and above its
 * target. Shakes are advanced either by engine ticks or directly through step.
 */
#include "engine/render/CameraShaker.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SmoothFollow.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::CameraShaker;

struct ShakeFixture : ::testing::Test {
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& rig = engine.world().createObject("Rig");
    engine::Camera& camera = rig.addComponent<engine::Camera>();
    CameraShaker& shaker = rig.addComponent<CameraShaker>();
};

TEST_F(ShakeFixture, AShakeRisesFadesAndLeavesTheTransformAlone) {
    EXPECT_EQ(CameraShaker::instance(), &shaker);
    rig.transform().setPosition({1, 2, 3});
    shaker.shakeOnce(4, 4, 0.1f, 0.5f);
    float peak = 0;
    for (int frame = 0; frame < 36; ++frame) {  // 0.6 s: in and out
        engine.tick();
        peak = std::max(peak, glm::length(shaker.positionOffset()));
        EXPECT_EQ(rig.transform().position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(camera.shakePosition(), shaker.positionOffset());
    }
    EXPECT_GT(peak, 0.05f);
    // The bound is 0.6 on each axis, and the diagonal of such a cube is about 1.04.
    EXPECT_LE(peak, 4 * 0.15f * std::sqrt(3.0f));
    // 36 frames are just the 0.6 s of both fades; one more tick takes the shake past its end
    // whatever the rounding.
    engine.tick();
    EXPECT_EQ(shaker.activeShakes(), 0);
    EXPECT_EQ(camera.shakePosition(), glm::vec3(0.0f));
    EXPECT_EQ(camera.viewPosition(), glm::vec3(1, 2, 3));
}

TEST_F(ShakeFixture, StrengthFollowsTheFadesAndShakesAddUp) {
    shaker.shakeOnce(1, 2, 1.0f, 1.0f);
    // A step of no time works out the offset at the very start of the fade-in.
    shaker.step(0.0f);
    EXPECT_EQ(shaker.positionOffset(), glm::vec3(0.0f)) << "a fade-in starts from nothing";
    shaker.shakeOnce(0, 5, 0, 1);  // no magnitude: ignored
    EXPECT_EQ(shaker.activeShakes(), 1);
    shaker.shakeOnce(3, 5, 0, 0.2f);
    shaker.step(0.05f);
    EXPECT_EQ(shaker.activeShakes(), 2);
    // The time is now 0.25 s: past the 0.2 s of the short shake, well within the 2 s of the first.
    shaker.step(0.2f);
    EXPECT_EQ(shaker.activeShakes(), 1) << "the short shake is over";
}

TEST(SmoothFollowTest, TrailsBehindTheTargetAndStopsWhenDisabled) {
    engine::Engine engine;
    auto& boat = engine.world().createObject("Boat");
    boat.transform().setPosition({0, 29, 0});
    boat.transform().setEulerAngles({0, 90, 0});  // heading +x
    auto& cam = engine.world().createObject("Camera");
    auto& follow = cam.addComponent<engine::SmoothFollow>();
    follow.target = &boat;
    follow.distance = 10;
    follow.height = 5;
    engine.runFrames(300);
    const glm::vec3 p = cam.transform().position();
    // Heading +x, 10 behind the boat is x -10, and 5 above its 29 is y 34. The 300 frames give the
    // camera 5 s to settle there.
    EXPECT_NEAR(p.x, -10, 0.05f);
    EXPECT_NEAR(p.y, 34, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    // From (-10, 34) to the boat at (0, 29) the direction's x is 10 / 11.18, about 0.89.
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::vec3(1, 0, 0)), 0.8f) << "it looks at the boat";

    follow.setEnabled(false);
    boat.transform().setPosition({50, 29, 0});
    engine.runFrames(10);
    // Exact equality holds because a disabled follower does not write the transform at all.
    EXPECT_EQ(cam.transform().position(), p);
    follow.setEnabled(true);
    engine.runFrames(1);
    EXPECT_GT(cam.transform().position().x, p.x) << "enabled again, it resumes the chase";
}

}  // namespace
