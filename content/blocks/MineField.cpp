#include "content/blocks/MineField.h"

#include <string>

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshGenerator.h"

namespace content {

const engine::FieldTable& MineField::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MineField>("MineField")
                                                .field("size", &MineField::size, "m")
                                                .field("mines", &MineField::mines, "", 0, 64)
                                                .field("seed", &MineField::seed, "", 0, 1000000);
    return table;
}

void MineField::awake() {
    const glm::vec3 extent = glm::max(size, glm::vec3(0.5f));
    gameObject().addComponent<engine::BoxCollider>(extent).setTrigger(true);
    // A small generator of our own keeps the spread the same on every machine.
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    const glm::vec3 inner = extent * 0.4f;  // keep the mines inside the box
    for (int i = 0; i < mines; ++i) {
        glm::vec3 p{(next() * 2.0f - 1.0f) * inner.x, (next() * 2.0f - 1.0f) * inner.y, (next() * 2.0f - 1.0f) * inner.z};
        shape(world(), "Mine" + std::to_string(i + 1), transform(), engine::MeshGenerator::sphere(0.9f, 12, 8),
              engine::Color(0.15f, 0.15f, 0.15f), p);
    }
    // The mines never move: one draw for the whole field.
    ModelMerge::merge(gameObject());
}

}  // namespace content
