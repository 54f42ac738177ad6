#pragma once
// Meshes built from a few numbers: the shapes the game's content is made of.
// All sizes are metres; every shape is centred on its local origin except the
// height field, which starts at its origin corner. Segment counts below 3 (or
// 1 for subdivisions) are raised to that minimum.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class MeshGenerator {
public:
    // A box of the given full size, each face with its own uvs from 0 to 1.
    static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright along y; `height` is the full height, with caps at both ends.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Base at y = -height / 2, apex at +height / 2, with a base cap.
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Upright along y; `height` is the full height including both rounded ends
    // (at least 2 x radius).
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // Flat in x and z, facing +y, `subdivisions` cells along each side.
    static std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // A terrain grid of `columns` x `rows` samples (both at least 2): heights
    // row by row, row 0 at z = 0 and column 0 at x = 0, spanning width x depth.
    // Returns null, with an error logged, when the height count does not match.
    static std::shared_ptr<Mesh> heightField(const std::vector<float>& heights, int columns, int rows, float width,
                                             float depth);
};

}  // namespace engine
