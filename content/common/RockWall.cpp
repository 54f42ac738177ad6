#include "content/common/RockWall.h"

#include "content/common/LookShape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// A lattice hash of our own, so a seed gives the same rock on every machine.
float lattice(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in 0..1, smooth between lattice points `cell` metres apart.
float noise(float u, float v, float cell, int seed) {
    const float x = u / cell, y = v / cell;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    const float a = lattice(x0, y0, seed), b = lattice(x0 + 1, y0, seed);
    const float c = lattice(x0, y0 + 1, seed), d = lattice(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// How far the face stands out of its plane at height y (from the bottom) and z.
float bulge(const RockWallShape& s, float y, float z) {
    const float lumps = 0.65f * noise(z, y, 5.0f, s.seed) + 0.35f * noise(z, y, 2.0f, s.seed + 7);
    float lean = 0.0f;
    const float from = std::clamp(s.overhangFrom, 0.0f, 1.0f) * s.height;
    if (s.height > from && y > from) lean = s.overhang * smooth(std::min(1.0f, (y - from) / (s.height - from)));
    return s.roughness * lumps + lean;
}

std::shared_ptr<engine::Mesh> faceMesh(const RockWallShape& s, bool mirrored) {
    const int columns = std::max(2, static_cast<int>(std::ceil(s.length / 2.0f)) + 1);
    const int rows = std::max(2, static_cast<int>(std::ceil(s.height / 2.0f)) + 1);
    const float side = mirrored ? 1.0f : -1.0f;  // the direction the face looks
    std::vector<glm::vec3> positions;
    positions.reserve(static_cast<size_t>(columns * (rows + 1)));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float z = -0.5f * s.length + s.length * static_cast<float>(c) / static_cast<float>(columns - 1);
            if (r == rows) {
                // The crest folds back onto the body, so the top reads as solid from above.
                positions.emplace_back(-side * 0.5f, 0.5f * s.height, z);
                continue;
            }
            const float y = s.height * static_cast<float>(r) / static_cast<float>(rows - 1);
            positions.emplace_back(side * bulge(s, y, z), y - 0.5f * s.height, z);
        }
    }
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(6 * (columns - 1) * rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const uint32_t a = static_cast<uint32_t>(r * columns + c), b = a + 1;
            const uint32_t d = a + static_cast<uint32_t>(columns), e = d + 1;
            // Clockwise seen from the side the face looks to.
            if (mirrored) indices.insert(indices.end(), {a, e, b, a, d, e});
            else indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("RockFace");
    mesh->setVertices(std::move(positions));
    mesh->setIndices(std::move(indices));
    mesh->recalculateNormals();
    return mesh;
}

void solidBox(engine::GameObject& o, glm::vec3 size, glm::vec3 center) {
    o.addComponent<engine::BoxCollider>(size).setCenter(center);
    o.addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, size, center);
}

}  // namespace

float rockWallReach(const RockWallShape& s) { return std::max(0.0f, s.roughness); }

void buildRockWall(engine::GameObject& owner, const RockWallShape& s, bool mirrored) {
    engine::World& world = owner.world();
    const float side = mirrored ? 1.0f : -1.0f;
    const float length = std::max(s.length, 1.0f), height = std::max(s.height, 1.0f);
    const float thickness = std::max(s.thickness, 0.5f);
    // Named by its look, as blocks are, so rock and walls of one colour merge into one draw.
    auto material = lookMaterial(s.color);

    RockWallShape shape = s;
    shape.length = length;
    shape.height = height;
    engine::GameObject& face = world.createObject(owner.name() + " Face", &owner.transform());
    face.addComponent<engine::MeshFilter>(faceMesh(shape, mirrored));
    face.addComponent<engine::MeshRenderer>(material);

    engine::GameObject& body = world.createObject(owner.name() + " Body", &owner.transform());
    body.transform().setLocalPosition(glm::vec3(-side * 0.5f * thickness, 0.0f, 0.0f));
    body.addComponent<engine::MeshFilter>(engine::MeshGenerator::box(glm::vec3(thickness, height, length)));
    body.addComponent<engine::MeshRenderer>(material);
    // The body's collider reaches out over the lumps.
    const float reach = rockWallReach(shape);
    solidBox(body, glm::vec3(thickness + reach, height, length), glm::vec3(side * 0.5f * reach, 0.0f, 0.0f));

    const float from = std::clamp(s.overhangFrom, 0.0f, 1.0f) * height;
    if (s.overhang > 0.0f && from < height) {
        // The lean: a box over the band where the rock hangs out.
        const float band = height - from, out = s.overhang + reach;
        engine::GameObject& lip = world.createObject(owner.name() + " Overhang", &owner.transform());
        lip.transform().setLocalPosition(glm::vec3(side * 0.5f * out, 0.5f * height - 0.5f * band, 0.0f));
        solidBox(lip, glm::vec3(out, band, length), glm::vec3(0.0f));
    }
}

}  // namespace content
