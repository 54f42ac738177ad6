#include "game/effects/LoadingRotate.h"

#include <glm/vec3.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void LoadingRotate::update() {
    // Turning backwards about z carries the top of the picture to the right.
    transform().rotate(glm::vec3(0.0f, 0.0f, 1.0f), -kDegreesPerSecond * world().time().deltaTime());
}

const engine::FieldTable& LoadingRotate::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<LoadingRotate>("LoadingRotate");
    return table;
}
