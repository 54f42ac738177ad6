#include "game/hud/DepthSpeedReadout.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/player/SubmarineMovement.h"

namespace {

// A HUD gauge with its two labels, and the player's boat drifting with no
// force on it (no gravity, no drag), so its depth and speed are what the
// test gives it.
struct ReadoutFixture : ::testing::Test {
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::Text* depth = nullptr;
    engine::Text* speed = nullptr;

    ReadoutFixture() {
        engine.addModule(physics);
        auto& gauge = engine.world().createObject("Gauge");
        depth = &engine.world().createObject("Depth", &gauge.transform()).addComponent<engine::Text>();
        speed = &engine.world().createObject("Speed", &gauge.transform()).addComponent<engine::Text>();
        auto& readout = gauge.addComponent<DepthSpeedReadout>();
        readout.depthText = depth;
        readout.speedText = speed;
    }
    engine::RigidBody& boat(glm::vec3 position, glm::vec3 velocity) {
        auto& sub = engine.world().createObject("Submarine1");
        sub.setTag(SceneNames::Tag::Player);
        sub.transform().setPosition(position);
        auto& body = sub.addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        body.setDrag(0.0f);
        body.setAngularDrag(0.0f);
        sub.addComponent<engine::BoxCollider>(glm::vec3(1, 1, 4));
        sub.addComponent<SubmarineMovement>();
        body.setVelocity(velocity);
        return body;
    }
};

TEST_F(ReadoutFixture, ShowsDashesUntilThereIsABoat) {
    engine.tick();
    EXPECT_EQ(depth->text, "-- m");
    EXPECT_EQ(speed->text, "-- kn");
}

struct GaugeCase {
    const char* name;
    float height;        // metres, the surface is at 29
    glm::vec3 velocity;  // metres per second
    const char* depth;
    const char* speed;
};

class GaugeCases : public ReadoutFixture, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeCases, ReadsTheBoatsDepthBelowTheSurfaceAndItsSpeedInKnots) {
    const GaugeCase& c = GetParam();
    boat({5, c.height, -3}, c.velocity);
    engine.tick();
    EXPECT_EQ(depth->text, c.depth);
    EXPECT_EQ(speed->text, c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Readout, GaugeCases,
    ::testing::Values(
        GaugeCase{"Deep", 9.0f, {0, 0, 0}, "20 m", "0 kn"},
        // 3 m/s ahead and 4 m/s down is 5 m/s through the water: 9.7 knots.
        GaugeCase{"DivingAhead", 20.0f, {3, -4, 0}, "9 m", "10 kn"},
        GaugeCase{"OnTheSurface", 29.0f, {0, 0, 2}, "0 m", "4 kn"},
        // Thrown above the surface by a blast: never a negative depth.
        GaugeCase{"AboveTheSurface", 31.0f, {0, 0, 0}, "0 m", "0 kn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadoutFixture, FollowsTheBoatAsItMovesAndFindsTheNextOneWhenItGoes) {
    engine::RigidBody& body = boat({0, 19, 0}, {0, 0, 0});
    engine.tick();
    EXPECT_EQ(depth->text, "10 m");
    body.setVelocity({0, 0, 6});
    engine.tick();
    EXPECT_EQ(speed->text, "12 kn");
    engine.world().destroy(body.gameObject());
    engine.tick();  // gone at the end of this frame
    engine.tick();
    EXPECT_EQ(depth->text, "-- m") << "a boat that is gone shows no figures";
    boat({0, 4, 0}, {0, 0, 0});
    engine.tick();
    EXPECT_EQ(depth->text, "25 m");
}

}  // namespace
