#include "content/blocks/Block.h"

#include "content/common/LookShape.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include <cmath>

#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ColorField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace content {

const engine::FieldTable& Block::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Block>("Block")
                                                .field("shape", &Block::shape)
                                                .oneOf({"box", "cylinder", "rock"})
                                                .field("size", &Block::size, "m")
                                                .field("color", &Block::color)
                                                .field("solid", &Block::solid)
                                                .field("blocksShips", &Block::blocksShips)
                                                .field("relief", &Block::relief, "m", 0.0, 3.0);
    return table;
}

void Block::awake() {
    using MG = engine::MeshGenerator;
    const glm::vec3 extent = glm::max(size, glm::vec3(0.05f));
    std::shared_ptr<engine::Mesh> mesh;
    glm::vec3 colliderSize = extent;
    // Where it stands picks its lumps, so two rocks of a level differ and a
    // level looks the same on every run.
    const glm::vec3 at = transform().position();
    const int seed = static_cast<int>(std::lround(at.x * 7.0f + at.y * 13.0f + at.z * 3.0f)) & 0xffff;
    if (shape == "cylinder") {
        const float radius = 0.5f * std::max(extent.x, extent.z);
        mesh = relief > 0.0f ? MG::column(radius, extent.y, relief, seed, 24) : MG::cylinder(radius, extent.y, 24);
        // The box inside the round column, so the boat never stops short of it.
        colliderSize = extent * glm::vec3(0.85f, 1.0f, 0.85f);
    } else if (shape == "rock") {
        mesh = MG::rock(0.5f, 0.22f, seed, 14, 9);
        colliderSize = extent * 0.8f;
    } else {
        mesh = relief > 0.0f ? MG::reliefBox(extent, relief, 2.0f, seed) : MG::box(extent);
    }
    engine::GameObject& self = gameObject();
    // Named by its look, so blocks of one colour merge into one draw when
    // they stand in a merged group.
    auto look = lookMaterial(color);
    if (shape == "rock") {
        // The unit sphere is stretched into the rock's size on a child, so the
        // collider keeps the object's own scale.
        engine::GameObject& body = world().createObject(self.name() + "Mesh", &self.transform());
        body.transform().setLocalScale(extent);
        body.addComponent<engine::MeshFilter>(std::move(mesh));
        body.addComponent<engine::MeshRenderer>(std::move(look));
    } else {
        self.addComponent<engine::MeshFilter>(std::move(mesh));
        self.addComponent<engine::MeshRenderer>(std::move(look));
    }
    if (solid) self.addComponent<engine::BoxCollider>(colliderSize);
    if (solid && blocksShips)
        self.addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, colliderSize);
}

bool Block::covers(const glm::vec3& point) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (point - transform().position());
    return std::abs(local.x) <= 0.5f * size.x && std::abs(local.z) <= 0.5f * size.z;
}

}  // namespace content
