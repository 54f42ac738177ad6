/*
 * Runs one scripted drag against two turntable components and compares the model's rotation after
 * each tick with a quaternion built up alongside it. The expected value is multiplied on the
 * right, so each turn happens in the model's own tilted frame. The steps build on one another:
 * idle, drag out, drag back, hold still, release.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/Engine.h"
#include "game/menus/RSubmarine.h"
#include "game/menus/RotateSubamrine.h"

namespace {

struct Turntable {
    const char* name;
    RotateSubamrine& (*add)(engine::GameObject&);
    glm::vec3 idleAxis;
};

const Turntable kTurntables[] = {
    {"RotateSubamrine", [](engine::GameObject& o) -> RotateSubamrine& { return o.addComponent<RotateSubamrine>(); },
     {0, 0, 1}},
    {"RSubmarine", [](engine::GameObject& o) -> RotateSubamrine& { return o.addComponent<RSubmarine>(); }, {0, 1, 0}},
};

constexpr float kFrame = 1.0f / 60.0f;

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so 1e-6 lets about 0.16 degrees pass, just under
// one frame's idle spin of 0.167; a looser bound would miss a lost spin.
void expectRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-6f)
        << "angle off by " << glm::degrees(glm::angle(glm::inverse(expected) * actual)) << " degrees";
}

glm::quat about(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

TEST(RotateSubamrine, IdlesAboutItsOwnAxisAndADragTurnsItPointFourDegreesAPixelAboutItsUp) {
    for (const Turntable& table : kTurntables) {
        SCOPED_TRACE(table.name);
        engine::Engine engine;
        auto& model = engine.world().createObject("Model");
        // Tilted, so "its own axis" differs from the world's.
        const glm::quat tilt = about(glm::normalize(glm::vec3(1, 0, 1)), 30.0f);
        model.transform().setRotation(tilt);
        RotateSubamrine& turntable = table.add(model);
        // Places the pointer before the press, so the first drag is measured from here.
        engine.input().pointerMove({100, 100});
        engine.tick();
        glm::quat expected = tilt * about(table.idleAxis, 10.0f * kFrame);
        expectRotation(model.transform().rotation(), expected);

        // 10 pixels right and 5 up in one frame: -6 degrees about its up, on top of the idle spin.
        turntable.onPointerDown();
        EXPECT_TRUE(turntable.isRotating());
        engine.input().pointerMove({110, 105});
        engine.tick();
        // Both directions add up: (10 + 5) pixels x 0.4 = 6 degrees, negative for right and up.
        expected = expected * about(table.idleAxis, 10.0f * kFrame) * about({0, 1, 0}, -6.0f);
        expectRotation(model.transform().rotation(), expected);

        // Left and down the other way; a still pointer adds nothing.
        engine.input().pointerMove({100, 100});
        engine.tick();
        expected = expected * about(table.idleAxis, 10.0f * kFrame) * about({0, 1, 0}, 6.0f);
        expectRotation(model.transform().rotation(), expected);
        engine.tick();
        expected = expected * about(table.idleAxis, 10.0f * kFrame);
        expectRotation(model.transform().rotation(), expected);

        // Released, the pointer's movement no longer turns it.
        turntable.onPointerUp();
        EXPECT_FALSE(turntable.isRotating());
        engine.input().pointerMove({300, 300});
        engine.tick();
        expected = expected * about(table.idleAxis, 10.0f * kFrame);
        expectRotation(model.transform().rotation(), expected);
    }
}

}  // namespace
