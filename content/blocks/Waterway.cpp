/*
 * Registers the rectangle as walkable ground for navigation and answers whether a point lies over
 * it.
 */
#include "content/blocks/Waterway.h"

#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSource.h"

namespace content {

const engine::FieldTable& Waterway::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<Waterway>("Waterway").field("size", &Waterway::size, "m");
    return table;
}

void Waterway::awake() {
    // The size field declares no range, so each side is held to at least 0.05 m here.
    gameObject().addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable,
                                                     glm::max(size, glm::vec3(0.05f)));
}

bool Waterway::covers(const glm::vec3& point, float height) const {
    // Undoes position and rotation but not scale, so size is measured in world metres along the
    // object's own axes.
    const glm::vec3 local = glm::inverse(transform().rotation()) * (point - transform().position());
    return std::abs(local.x) <= 0.5f * size.x && std::abs(local.z) <= 0.5f * size.z && std::abs(local.y) <= height;
}

}  // namespace content
