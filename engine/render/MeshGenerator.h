#pragma once
// Meshes built from a few numbers: the shapes the game's content is made of.
// All sizes are metres; every shape is centred on its local origin except the
// height field, which starts at its origin corner. Segment counts below 3 (or
// 1 for subdivisions) are raised to that minimum.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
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

    // A solid of revolution about y from a profile of (radius, height) points,
    // bottom first, heights rising. An end with a radius above zero is closed
    // by a flat cap. Returns null, with an error logged, for fewer than two
    // points, a negative radius or heights that do not rise.
    static std::shared_ptr<Mesh> lathe(const std::vector<glm::vec2>& profile, int segments = 24);
    // A ring lying in x and z round the y axis: `ringRadius` from the axis to
    // the tube's centre, `tubeRadius` the tube's own.
    static std::shared_ptr<Mesh> torus(float ringRadius = 1.0f, float tubeRadius = 0.25f, int segments = 32,
                                       int sides = 12);
    // A boulder: a sphere of `radius` whose surface is pushed in and out by up
    // to `roughness` (a share of the radius, 0 to 0.5), flat-shaded so its
    // facets catch the light. The same seed gives the same rock everywhere.
    static std::shared_ptr<Mesh> rock(float radius = 0.5f, float roughness = 0.25f, int seed = 1, int segments = 12,
                                      int rings = 8);
    // A convex outline in x and z (clockwise seen from above) raised `height`
    // metres from y = -height / 2, its bottom drawn in towards the middle by
    // `bottomScale` (0.1 to 1): a ship's hull or a streamlined tower. Flat-shaded.
    // Returns null, with an error logged, for fewer than three points.
    static std::shared_ptr<Mesh> prism(const std::vector<glm::vec2>& outline, float height, float bottomScale = 1.0f);
    // A box of the given full size whose faces are worn in by up to `relief`
    // metres (never out, so the box's size still bounds it), in cells about
    // `cell` metres wide; the edges stay straight so the faces meet.
    static std::shared_ptr<Mesh> reliefBox(glm::vec3 size, float relief, float cell = 2.0f, int seed = 1);
    // A standing column of rock: a cylinder of `radius` and full `height`
    // whose side is worn in by up to `relief` metres, with flat ends.
    static std::shared_ptr<Mesh> column(float radius, float height, float relief, int seed = 1, int segments = 24);
};

}  // namespace engine
