#include "content/blocks/Seabed.h"

#include <cmath>
#include <vector>

#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ColorField.h"
#include "engine/render/MeshGenerator.h"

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
    std::vector<float> heights;
    heights.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(i) / static_cast<float>(n - 1) * 6.2832f;
            float z = static_cast<float>(k) / static_cast<float>(n - 1) * 6.2832f;
            heights.push_back(relief * std::sin(x * 2.0f) * std::cos(z * 3.0f) + ripples * std::sin(x * 7.0f + z * 5.0f));
        }
    }
    // The grid starts at its corner; centre it on the object.
    shape(world(), "SeabedMesh", transform(), engine::MeshGenerator::heightField(heights, n, n, size, size), color,
          {-0.5f * size, 0.0f, -0.5f * size});
    engine::GameObject& floor = world().createObject("TerrainFloor", &transform());
    floor.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    floor.addComponent<engine::BoxCollider>(glm::vec3(size, 2.0f, size));
}

}  // namespace content
