#include "content/blocks/MineField.h"

#include <string>

#include "content/common/LayoutRandom.h"
#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshGenerator.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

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
    LayoutRandom random(seed, 1u);
    auto next = [&random] { return random.next(); };
    const glm::vec3 inner = extent * 0.4f;  // keep the mines inside the box
    using MG = engine::MeshGenerator;
    // One set of meshes serves every mine of the field.
    const auto ball = MG::sphere(0.9f, 12, 8);
    const auto band = MG::torus(0.88f, 0.1f, 20, 6);
    const auto horn = MG::cone(0.13f, 0.6f, 6);
    const engine::Color body(0.14f, 0.14f, 0.15f), rust(0.55f, 0.16f, 0.08f), steel(0.62f, 0.62f, 0.58f);
    // Horns all round the ball: the four round its middle, above and below,
    // and four slanting between them, so that a mine reads as a mine from
    // any side.
    const float k = 0.7071f;
    const glm::vec3 horns[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1},
                               {k, k, 0}, {-k, k, 0}, {0, k, k}, {0, k, -k}};
    for (int i = 0; i < mines; ++i) {
        glm::vec3 p{(next() * 2.0f - 1.0f) * inner.x, (next() * 2.0f - 1.0f) * inner.y, (next() * 2.0f - 1.0f) * inner.z};
        const std::string name = "Mine" + std::to_string(i + 1);
        // Each mine sits at a turn of its own about its chain.
        const glm::quat spin = glm::angleAxis(next() * 6.2832f, glm::vec3(0, 1, 0));
        shape(world(), name, transform(), ball, body, p);
        shape(world(), name + "Band", transform(), band, rust, p);
        int n = 0;
        for (const glm::vec3& d : horns) {
            const glm::vec3 dir = spin * d;
            engine::GameObject& h = shape(world(), name + "Horn" + std::to_string(++n), transform(), horn, steel,
                                          p + dir * 1.05f);
            h.transform().setLocalRotation(glm::rotation(glm::vec3(0, 1, 0), dir));
        }
    }
    // The mines never move: one draw for the whole field.
    ModelMerge::merge(gameObject());
}

}  // namespace content
