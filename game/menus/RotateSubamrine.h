#pragma once
// A display model on a turntable: it turns slowly on its own (10 degrees a
// second of game time about its own forward axis), and a drag that starts on
// it turns it about its own up axis, 0.4 degrees a pixel of the pointer's
// rightward plus upward movement, the other way for left or down. The
// object needs a collider for the pointer to find it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class RotateSubamrine : public engine::Component {
public:
    static constexpr float kIdleDegreesPerSecond = 10.0f;

    void start() override;
    void update() override;
    void onPointerDown() override;
    void onPointerUp() override;

    bool isRotating() const { return _isRotating; }

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

protected:
    // The idle spin's axis in the object's own space.
    virtual glm::vec3 idleSpinAxis() const { return {0.0f, 0.0f, 1.0f}; }

private:
    float _sensitivity = 0.4f;     // degrees a pixel
    glm::vec2 _mouseReference{0};  // pointer position at the drag's last frame, pixels
    glm::vec2 _mouseOffset{0};     // pointer movement this frame, pixels
    glm::vec3 _rotation{0};        // this frame's turn, Euler degrees; only y changes
    bool _isRotating = false;
};
