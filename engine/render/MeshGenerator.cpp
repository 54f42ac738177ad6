#include "engine/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles. Quads are given in clockwise order as seen
// from their front (outside), which is the engine's front-face winding.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    std::shared_ptr<Mesh> finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setVertices(std::move(positions), std::move(normals), std::move(uvs));
        mesh->setIndices(std::move(indices));
        return mesh;
    }
};

// The direction around the y axis at angle theta: +z at 0, +x at a quarter turn.
glm::vec3 around(float theta) { return {std::sin(theta), 0.0f, std::cos(theta)}; }

// A surface of revolution about y from a profile of (radius, height, normal
// radius, normal height) points, bottom first. Each profile point gets its own
// ring of segments + 1 vertices, so the seam can carry uv 1.
void revolve(Builder& b, const std::vector<glm::vec4>& profile, const std::vector<float>& vCoords, int segments) {
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t j = 0; j < profile.size(); ++j) {
        const glm::vec4& p = profile[j];
        for (int i = 0; i <= segments; ++i) {
            float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            glm::vec3 dir = around(theta);
            glm::vec3 normal = dir * p.z + glm::vec3(0, p.w, 0);
            float len = glm::length(normal);
            b.vertex(dir * p.x + glm::vec3(0, p.y, 0), len > 0 ? normal / len : glm::vec3(0, 1, 0),
                     {static_cast<float>(i) / static_cast<float>(segments), vCoords[j]});
        }
    }
    for (uint32_t j = 0; j + 1 < profile.size(); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            uint32_t lo = first + j * stride + i;
            uint32_t hi = lo + stride;
            // Seen from outside, growing theta runs to the viewer's left, so
            // clockwise is: next-low, next-high, this-high, this-low.
            bool bottomPole = profile[j].x == 0.0f;
            bool topPole = profile[j + 1].x == 0.0f;
            if (bottomPole) {
                b.triangle(lo + 1, hi + 1, hi);
            } else if (topPole) {
                b.triangle(lo + 1, hi, lo);
            } else {
                b.quad(lo + 1, hi + 1, hi, lo);
            }
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void cap(Builder& b, float radius, float y, bool up, int segments) {
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int i = 0; i <= segments; ++i) {
        glm::vec3 dir = around(2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments));
        b.vertex(dir * radius + glm::vec3(0, y, 0), n, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    // Seen from above, growing theta turns clockwise (from +z towards +x).
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        if (up) {
            b.triangle(centre, first + i, first + i + 1);
        } else {
            b.triangle(centre, first + i + 1, first + i);
        }
    }
}

void grid(Builder& b, int columns, int rows, float width, float depth, const std::vector<float>* heights, bool centred) {
    const glm::vec3 origin = centred ? glm::vec3(-width * 0.5f, 0, -depth * 0.5f) : glm::vec3(0.0f);
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int k = 0; k < rows; ++k) {
        for (int i = 0; i < columns; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(columns - 1);
            float v = static_cast<float>(k) / static_cast<float>(rows - 1);
            float h = heights ? (*heights)[static_cast<size_t>(k * columns + i)] : 0.0f;
            b.vertex(origin + glm::vec3(u * width, h, v * depth), {0, 1, 0}, {u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(columns);
    for (uint32_t k = 0; k + 1 < static_cast<uint32_t>(rows); ++k) {
        for (uint32_t i = 0; i + 1 < stride; ++i) {
            uint32_t bl = first + k * stride + i;
            uint32_t tl = bl + stride;
            // Seen from above, +x is right and +z is up the screen.
            b.quad(bl, tl, tl + 1, bl + 1);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshGenerator::box(glm::vec3 size) {
    Builder b;
    const glm::vec3 half = size * 0.5f;
    struct Face {
        glm::vec3 normal;
        glm::vec3 up;
    };
    const Face faces[] = {{{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // The viewer outside looks along -normal; its right hand is up x forward.
        glm::vec3 right = glm::cross(f.up, -f.normal);
        glm::vec3 c = f.normal * half;
        glm::vec3 r = right * half;
        glm::vec3 u = f.up * half;
        uint32_t bl = b.vertex(c - r - u, f.normal, {0, 0});
        uint32_t tl = b.vertex(c - r + u, f.normal, {0, 1});
        uint32_t tr = b.vertex(c + r + u, f.normal, {1, 1});
        uint32_t br = b.vertex(c + r - u, f.normal, {1, 0});
        b.quad(bl, tl, tr, br);
    }
    return b.finish("Box");
}

std::shared_ptr<Mesh> MeshGenerator::sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 3);
    std::vector<glm::vec4> profile;
    std::vector<float> v;
    for (int j = 0; j <= rings; ++j) {
        float phi = -kPi * 0.5f + kPi * static_cast<float>(j) / static_cast<float>(rings);
        float c = j == 0 || j == rings ? 0.0f : std::cos(phi);
        profile.push_back({radius * c, radius * std::sin(phi), c, std::sin(phi)});
        v.push_back(static_cast<float>(j) / static_cast<float>(rings));
    }
    Builder b;
    revolve(b, profile, v, segments);
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> MeshGenerator::cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    revolve(b, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, {0, 1}, segments);
    cap(b, radius, h, true, segments);
    cap(b, radius, -h, false, segments);
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> MeshGenerator::cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans up by the slope: perpendicular to (radius, -height).
    const float len = std::sqrt(radius * radius + height * height);
    const float nr = len > 0 ? height / len : 0;
    const float ny = len > 0 ? radius / len : 1;
    Builder b;
    revolve(b, {{radius, -h, nr, ny}, {0, h, nr, ny}}, {0, 1}, segments);
    cap(b, radius, -h, false, segments);
    return b.finish("Cone");
}

std::shared_ptr<Mesh> MeshGenerator::capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec4> profile;
    std::vector<float> v;
    const float total = 2.0f * radius + 2.0f * straight;
    auto add = [&](float phi, float offset, bool pole) {
        float c = pole ? 0.0f : std::cos(phi);
        float y = radius * std::sin(phi) + offset;
        profile.push_back({radius * c, y, c, std::sin(phi)});
        v.push_back(total > 0 ? (y + total * 0.5f) / total : 0.0f);
    };
    // Each hemisphere gets `rings` bands; the equator rings of both halves
    // bound the straight part.
    for (int j = 0; j <= rings; ++j)
        add(-kPi * 0.5f + kPi * 0.5f * static_cast<float>(j) / static_cast<float>(rings), -straight, j == 0);
    for (int j = 0; j <= rings; ++j)
        add(kPi * 0.5f * static_cast<float>(j) / static_cast<float>(rings), straight, j == rings);
    Builder b;
    revolve(b, profile, v, segments);
    return b.finish("Capsule");
}

std::shared_ptr<Mesh> MeshGenerator::plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    grid(b, subdivisions + 1, subdivisions + 1, width, depth, nullptr, true);
    return b.finish("Plane");
}

std::shared_ptr<Mesh> MeshGenerator::heightField(const std::vector<float>& heights, int columns, int rows, float width,
                                                 float depth) {
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Log::error("Height field of " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " samples needs at least 2 x 2 and exactly one height each; it was given " +
                   std::to_string(heights.size()));
        return nullptr;
    }
    Builder b;
    grid(b, columns, rows, width, depth, &heights, false);
    auto mesh = b.finish("HeightField");
    mesh->recalculateNormals();
    return mesh;
}

}  // namespace engine
