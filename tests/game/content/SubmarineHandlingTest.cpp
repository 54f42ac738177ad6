// The six boats as the level builds them, driven through the same virtual
// axes the joystick and the throttle set: each must handle like a heavy,
// precise submarine, and each dearer boat must keep up with the one before
// it, so a stronger shield is never paid for with a slower boat.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/templates/LevelTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace {

struct Handling {
    float topSpeed = 0;       // m/s, stick full forward
    float climbSpeed = 0;     // m/s, throttle full up
    float turnRate = 0;       // degrees per second, stick full forward and full over
    float skid = 0;           // degrees between the bow and the course in that turn
    float pickUp = 0;         // m/s one second after a standstill, stick full forward
    float turnAfterHalfSecond = 0;  // degrees turned half a second after the stick goes over at rest
    float mass = 0;
};

class SubmarineHandling : public ::testing::Test {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;

    void SetUp() override {
        engine.addModule(physics);
        engine.addModule(audio);
        content::registerLevelTemplates(engine.templates());
    }

    Handling measure(int index) {
        engine.world().clear();
        engine::GameObject* sub = engine.instantiate("Submarine" + std::to_string(index + 1), {0, 10, 0});
        auto* body = sub->getComponent<engine::RigidBody>();
        auto& axes = engine.input().virtualInput();
        Handling h;
        h.mass = body->mass();
        // From a standstill, as enemy fire leaves the boat when it holds it still.
        axes.setAxis("Horizontal", 1);
        engine.runFor(0.5);
        const float yaw = std::fmod(std::abs(sub->transform().eulerAngles().y), 360.0f);
        h.turnAfterHalfSecond = std::min(yaw, 360.0f - yaw);
        axes.setAxis("Horizontal", 0);
        body->setAngularVelocity(glm::vec3(0));
        axes.setAxis("Vertical", 1);
        engine.runFor(1.0);
        h.pickUp = glm::length(body->velocity());
        engine.runFor(29.0);
        h.topSpeed = glm::length(body->velocity());
        axes.setAxis("Horizontal", 1);
        engine.runFor(20.0);
        const glm::vec3 v = body->velocity();
        const glm::vec3 bow = sub->transform().forward();
        h.skid = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(glm::vec3(v.x, 0, v.z)), bow), -1.0f, 1.0f)));
        const float yaw0 = sub->transform().eulerAngles().y;
        engine.runFor(1.0);
        float turned = sub->transform().eulerAngles().y - yaw0;
        if (turned < -180) turned += 360;
        if (turned > 180) turned -= 360;
        h.turnRate = std::abs(turned);
        axes.setAxis("Horizontal", 0);
        axes.setAxis("Vertical", 0);
        body->setVelocity(glm::vec3(0));
        sub->transform().setPosition({0, -200, 0});  // far below the surface: room to climb
        axes.setAxis("VSlider", 1);
        engine.runFor(20.0);
        h.climbSpeed = std::abs(body->velocity().y);
        axes.setAxis("VSlider", 0);
        return h;
    }
};

TEST_F(SubmarineHandling, EachBoatIsHeavyPreciseAndClimbsSlowerThanItSails) {
    Handling last;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("Submarine" + std::to_string(i + 1));
        Handling h = measure(i);
        std::printf("Submarine%d: mass %.1f kg, top %.2f m/s, climb %.2f m/s, turn %.1f deg/s, skid %.1f deg, "
                    "%.2f m/s after 1 s, %.1f deg turned after 0.5 s\n",
                    i + 1, h.mass, h.topSpeed, h.climbSpeed, h.turnRate, h.skid, h.pickUp, h.turnAfterHalfSecond);
        EXPECT_GT(h.mass, last.mass) << "the bigger boats are heavier";
        if (i > 0) {
            EXPECT_GT(h.topSpeed, last.topSpeed) << "a dearer boat is faster";
            EXPECT_GE(h.turnRate, last.turnRate - 0.1f) << "and turns at least as fast";
            EXPECT_GE(h.pickUp, last.pickUp - 0.01f) << "and picks up speed from a standstill as briskly";
            EXPECT_GE(h.turnAfterHalfSecond, 0.9f * last.turnAfterHalfSecond) << "and answers the stick nearly as soon";
            EXPECT_GE(h.climbSpeed, 0.95f * last.climbSpeed) << "and climbs as fast";
        }
        last = h;
        EXPECT_GT(h.topSpeed, 4.0f);
        EXPECT_LT(h.topSpeed, 12.0f);
        EXPECT_LT(h.climbSpeed, 0.6f * h.topSpeed) << "climbing and diving stay well below forward speed";
        EXPECT_LT(h.skid, 12.0f) << "a hard turn follows the bow";
        EXPECT_GT(h.turnRate, 10.0f);
        EXPECT_LT(h.turnRate, 50.0f);
    }
}

}  // namespace
