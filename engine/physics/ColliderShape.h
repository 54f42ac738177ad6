#pragma once
// A plain description of a collider's shape in its object's local units,
// before scale. Each collider class fills one in; the physics world turns it
// into the simulation's own shape, so no physics library type reaches game code.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, HeightField, TriangleMesh };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2.0f;          // Capsule: total length, both end caps included
    int axis = 1;                 // Capsule: 0 along x, 1 along y, 2 along z

    // HeightField: heights[row * columns + column] in metres, columns along +x
    // and rows along +z, the grid spanning size.x by size.z from the origin.
    int columns = 0;
    int rows = 0;
    glm::vec2 size{0.0f};
    const std::vector<float>* heights = nullptr;

    // TriangleMesh: three indices per triangle into vertices.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<uint32_t>* indices = nullptr;
};

}  // namespace engine
