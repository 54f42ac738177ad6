#include "content/blocks/Seabed.h"

#include <cmath>
#include <vector>

#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ColorField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseTexture.h"

namespace content {

const engine::FieldTable& Seabed::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Seabed>("Seabed")
                                                .field("size", &Seabed::size, "m", 10, 5000)
                                                .field("relief", &Seabed::relief, "m", 0, 50)
                                                .field("ripples", &Seabed::ripples, "m", 0, 20)
                                                .field("detail", &Seabed::detail, "points", 2, 257)
                                                .field("color", &Seabed::color);
    return table;
}

void Seabed::awake() {
    const int n = detail;
    // Lumps and hollows over the long dunes, so the floor is not a
    // regular wave pattern; sampled from a noise field of the grid's own size.
    const std::vector<float> lumps = engine::NoiseTexture::field({n, 4, 3, 7});
    std::vector<float> heights;
    heights.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(i) / static_cast<float>(n - 1) * 6.2832f;
            float z = static_cast<float>(k) / static_cast<float>(n - 1) * 6.2832f;
            const float lump = lumps[static_cast<size_t>(k) * static_cast<size_t>(n) + static_cast<size_t>(i)] - 0.5f;
            heights.push_back(relief * std::sin(x * 2.0f) * std::cos(z * 3.0f) + ripples * std::sin(x * 7.0f + z * 5.0f) +
                              relief * 1.2f * lump);
        }
    }
    // The grid starts at its corner; centre it on the object.
    auto& mesh = shape(world(), "SeabedMesh", transform(), engine::MeshGenerator::heightField(heights, n, n, size, size),
                       color, {-0.5f * size, 0.0f, -0.5f * size});
    // Sand with darker patches and small ripples, a picture every 16 m:
    // the colour multiplies the level's own, so a level's tint still shows.
    if (auto* renderer = mesh.getComponent<engine::MeshRenderer>()) {
        auto material = renderer->sharedMaterial();
        static const auto sand = engine::NoiseTexture::colour("SeabedSand", {256, 8, 5, 3}, engine::Color(0.62f, 0.58f, 0.52f),
                                                              engine::Color(1.0f, 0.97f, 0.9f));
        static const auto bumps = engine::NoiseTexture::normalMap("SeabedBumps", {256, 16, 4, 5}, 6.0f);
        const glm::vec2 repeat(size / 16.0f);
        material->setMainTexture(sand);
        material->setTextureScale(engine::Material::kMainTex, repeat);
        material->setTexture(engine::Material::kBumpMap, bumps);
        material->setTextureScale(engine::Material::kBumpMap, repeat * 0.5f);
    }
    engine::GameObject& floor = world().createObject("TerrainFloor", &transform());
    floor.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    floor.addComponent<engine::BoxCollider>(glm::vec3(size, 2.0f, size));
}

}  // namespace content
