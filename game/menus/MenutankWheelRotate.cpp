/*
 * Turns the part by speed times frame time, so a 0.02 s frame adds 3 degrees at any frame rate,
 * and does nothing once the shared flag is set.
 */
#include "game/menus/MenutankWheelRotate.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/menus/MenuTankScript.h"

void MenutankWheelRotate::update() {
    if (MenuTankScript::stopTank) return;
    transform().rotate(glm::vec3(1.0f, 0.0f, 0.0f), kDegreesPerSecond * world().time().deltaTime());
}

const engine::FieldTable& MenutankWheelRotate::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MenutankWheelRotate>("MenutankWheelRotate");
    return table;
}
