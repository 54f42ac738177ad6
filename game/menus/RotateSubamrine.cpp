/*
 * Turns a model by a steady idle spin each frame and, between pointer down and pointer up, adds a
 * turn taken from the pointer's movement since the last frame.
 */
#include "game/menus/RotateSubamrine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace {
glm::vec2 pointer() { return engine::Engine::current().input().mousePosition(); }
}  // namespace

void RotateSubamrine::start() {
    _sensitivity = 0.4f;
    _rotation = glm::vec3(0.0f);
}

void RotateSubamrine::update() {
    transform().rotate(idleSpinAxis(), kIdleDegreesPerSecond * world().time().deltaTime());
    if (!_isRotating) return;
    const glm::vec2 now = pointer();
    _mouseOffset = now - _mouseReference;
    // Moving 10 pixels right and 5 up gives -(10 + 5) * 0.4 = -6 degrees about y.
    _rotation.y = -(_mouseOffset.x + _mouseOffset.y) * _sensitivity;
    transform().rotate(_rotation);
    // Without this step the whole drag so far would be applied again every frame.
    _mouseReference = now;
}

void RotateSubamrine::onPointerDown() {
    _isRotating = true;
    _mouseReference = pointer();
    engine::Log::debug("turntable: drag starts on " + gameObject().name());
}

void RotateSubamrine::onPointerUp() { _isRotating = false; }

const engine::FieldTable& RotateSubamrine::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<RotateSubamrine>("RotateSubamrine");
    return table;
}
