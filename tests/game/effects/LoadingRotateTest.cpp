/*
 * Tests that LoadingRotate turns its object about the z axis in game time. It reads the up vector
 * after half a second, then again with time stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"
#include "game/effects/LoadingRotate.h"

namespace {

TEST(LoadingRotate, TurnsClockwiseAtAHundredDegreesASecondAndStopsWhenTimeDoes) {
    engine::Engine engine;
    auto& spinner = engine.world().createObject("Spinner");
    spinner.addComponent<LoadingRotate>();
    engine.runFrames(30);  // half a second: 50 degrees, the top swung to the right
    const float turned = glm::radians(50.0f);
    glm::vec3 up = spinner.transform().up();
    // At 50 degrees clockwise, up is about (0.766, 0.643, 0). A turn the other way would make x
    // negative.
    EXPECT_NEAR(up.x, std::sin(turned), 1e-4f);
    EXPECT_NEAR(up.y, std::cos(turned), 1e-4f);
    EXPECT_NEAR(up.z, 0.0f, 1e-6f);

    engine.time().setTimeScale(0.0f);
    engine.runFrames(30);
    EXPECT_NEAR(spinner.transform().up().x, up.x, 1e-6f);
    EXPECT_NEAR(spinner.transform().up().y, up.y, 1e-6f);
}

}  // namespace
