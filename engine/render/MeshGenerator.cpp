/*
 * Builds procedural shapes by gathering vertices and triangles in a Builder, which hands them over
 * as a mesh. Round shapes describe a profile that is swept about the y axis and closed with discs
 * where needed; flat ones go through a grid or through single facets with their own normals. Worn
 * shapes shift their points by seeded noise, so equal arguments give the same shape again. Shapes
 * whose surface is displaced after its normals are laid down have them recalculated at the end.
 */
#include "engine/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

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

    // Returns the new vertex's index, which the triangle and quad calls take; the three vertex
    // arrays grow together and so stay equally long.
    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Split along the diagonal from a to c; both halves keep the quad's clockwise order.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Moves the arrays out, so a builder serves for one mesh. The vertices must be set before the
    // indices, which are checked against them.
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
    // Counting from the vertices already present lets a surface be added to a builder that holds
    // other parts.
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t j = 0; j < profile.size(); ++j) {
        const glm::vec4& p = profile[j];
        for (int i = 0; i <= segments; ++i) {
            // The last step, i equal to segments, comes back to the starting direction, but its
            // vertex carries u = 1 where the first has u = 0; sharing one vertex would squeeze the
            // whole texture backwards into the last segment.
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
            // With 8 segments a ring has 9 vertices, so for first = 0, j = 1 and i = 2, lo is 11
            // and hi, straight above it on the next ring, is 20.
            uint32_t lo = first + j * stride + i;
            uint32_t hi = lo + stride;
            // Seen from outside, growing theta runs to the viewer's left, so
            // clockwise is: next-low, next-high, this-high, this-low.
            bool bottomPole = profile[j].x == 0.0f;
            bool topPole = profile[j + 1].x == 0.0f;
            // At a pole the whole ring lies in one point, so one half of the quad would have no
            // area and only the other is added. The test is for exactly zero, so callers must pass
            // a true 0 as the pole's radius and not a rounded cosine.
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
    // The disc has its own rim vertices, because its normal differs from that of the wall it
    // closes; sharing them would blur the edge.
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int i = 0; i <= segments; ++i) {
        glm::vec3 dir = around(2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments));
        // The texture's inscribed circle is laid on the disc: the centre is at (0.5, 0.5) and the
        // rim point towards +x at (1, 0.5).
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

// Columns and rows count vertices, not cells, and each must be at least 2, or the divisions below
// are by zero. Heights run along x first, then z: with 5 columns, column 3 of row 2 is entry 13.
// Centred grids lie around the origin; others start there and extend towards +x and +z.
void grid(Builder& b, int columns, int rows, float width, float depth, const std::vector<float>* heights, bool centred) {
    const glm::vec3 origin = centred ? glm::vec3(-width * 0.5f, 0, -depth * 0.5f) : glm::vec3(0.0f);
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int k = 0; k < rows; ++k) {
        for (int i = 0; i < columns; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(columns - 1);
            float v = static_cast<float>(k) / static_cast<float>(rows - 1);
            float h = heights ? (*heights)[static_cast<size_t>(k * columns + i)] : 0.0f;
            // The normal is right for flat ground only; a caller that passes heights has to
            // recalculate normals afterwards.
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

// A lattice hash of our own, so a seed gives the same shape on every machine.
float lattice(int x, int y, int z, int seed) {
    // Unsigned arithmetic wraps round by definition, and negative coordinates convert to unsigned
    // in a fixed way, so overflow here is harmless and repeatable.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 3266489917u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept, as many as a float holds exactly; the result runs from 0 to 1, both
    // included.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// Flat at both ends, so neighbouring noise cells join without a crease; 0.25 gives 0.15625, and
// 0.5 stays 0.5.
float smoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in 0..1, smooth between lattice points one unit apart.
float noise(glm::vec3 p, int seed) {
    // Rounding down, not towards zero, keeps the fraction in 0..1 for negative coordinates too:
    // -0.3 falls in cell -1 with fraction 0.7.
    const glm::vec3 f = glm::floor(p);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
    const glm::vec3 t(smoothStep(p.x - f.x), smoothStep(p.y - f.y), smoothStep(p.z - f.z));
    float layer[2];
    // Blends the four corners of the cell's near z side, then those of its far side; the return
    // blends these two results along z.
    for (int k = 0; k < 2; ++k) {
        const float a = lattice(x, y, z + k, seed), b = lattice(x + 1, y, z + k, seed);
        const float c = lattice(x, y + 1, z + k, seed), d = lattice(x + 1, y + 1, z + k, seed);
        const float low = a + (b - a) * t.x, high = c + (d - c) * t.x;
        layer[k] = low + (high - low) * t.y;
    }
    return layer[0] + (layer[1] - layer[0]) * t.z;
}

// Two octaves of noise, still in 0..1: broad lumps with smaller ones on them.
float lumps(glm::vec3 p, int seed) { return 0.65f * noise(p, seed) + 0.35f * noise(p * 2.3f, seed + 7); }

// A triangle with its own three vertices and the face's normal, wound so that
// it faces `outward` (the engine's front faces have their cross product
// pointing out of the shape).
void flatTriangle(Builder& b, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 outward) {
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    const float len = glm::length(n);
    // A triangle with practically no area has no usable normal and is dropped, as happens to
    // slivers where corners meet.
    if (len < 1e-9f) return;
    n /= len;
    // Swapping two corners reverses the winding, so callers may give corners in either order as
    // long as `outward` points roughly the right way.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(p1, p2);
        n = -n;
    }
    // C++ leaves open which vertex call runs first, but each index still reaches its own corner,
    // so the winding holds.
    b.triangle(b.vertex(p0, n, {0, 0}), b.vertex(p1, n, {1, 0}), b.vertex(p2, n, {0, 1}));
}

}  // namespace

std::shared_ptr<Mesh> MeshGenerator::box(glm::vec3 size) {
    Builder b;
    const glm::vec3 half = size * 0.5f;
    struct Face {
        glm::vec3 normal;
        glm::vec3 up;
    };
    // Each face gets four vertices of its own, since the three faces meeting at a corner need
    // different normals.
    const Face faces[] = {{{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // The viewer outside looks along -normal; its right hand is up x forward.
        glm::vec3 right = glm::cross(f.up, -f.normal);
        // Multiplying by the half size picks the extent along each axis. For size (2, 4, 6) the +x
        // face has its centre at (1, 0, 0), r = (0, 0, 3) and u = (0, 2, 0), so its bottom left
        // corner is (1, -2, -3).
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
        // Latitude from the bottom pole to the top one: 4 rings give -90, -45, 0, 45 and 90
        // degrees.
        float phi = -kPi * 0.5f + kPi * static_cast<float>(j) / static_cast<float>(rings);
        // The cosine of a rounded quarter turn is not quite zero, so the poles are set to 0
        // outright for revolve to recognise them.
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
    // The wall is a two-point profile with level normals; the caps bring their own rims, which
    // keeps the edges sharp.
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
    // For radius 3 and height 4, len is 5 and the normal is 0.8 outwards and 0.6 up. A cone of no
    // size gets an upward normal instead of a division by zero.
    const float nr = len > 0 ? height / len : 0;
    const float ny = len > 0 ? radius / len : 1;
    Builder b;
    // The tip is a full ring of vertices in one point, so each keeps the slope's normal in its own
    // direction.
    revolve(b, {{radius, -h, nr, ny}, {0, h, nr, ny}}, {0, 1}, segments);
    cap(b, radius, -h, false, segments);
    return b.finish("Cone");
}

std::shared_ptr<Mesh> MeshGenerator::capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius gives 0, and the result is a sphere taller than was asked for.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec4> profile;
    std::vector<float> v;
    const float total = 2.0f * radius + 2.0f * straight;
    auto add = [&](float phi, float offset, bool pole) {
        float c = pole ? 0.0f : std::cos(phi);
        float y = radius * std::sin(phi) + offset;
        profile.push_back({radius * c, y, c, std::sin(phi)});
        // The texture's v follows height, not distance along the curve, so it runs evenly up the
        // straight part and is stretched near the poles.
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
    // Vertices outnumber cells by one along each side: 4 subdivisions make 25 vertices and 32
    // triangles.
    grid(b, subdivisions + 1, subdivisions + 1, width, depth, nullptr, true);
    return b.finish("Plane");
}

std::shared_ptr<Mesh> MeshGenerator::heightField(const std::vector<float>& heights, int columns, int rows, float width,
                                                 float depth) {
    // The product is taken in size_t so that large grids do not overflow int; the checks before it
    // have already ruled out negative counts.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Log::error("Height field of " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " samples needs at least 2 x 2 and exactly one height each; it was given " +
                   std::to_string(heights.size()));
        return nullptr;
    }
    Builder b;
    grid(b, columns, rows, width, depth, &heights, false);
    auto mesh = b.finish("HeightField");
    // Replaces the grid's upward normals with ones that follow the slopes.
    mesh->recalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerator::lathe(const std::vector<glm::vec2>& profile, int segments) {
    segments = std::max(segments, 3);
    // Strictly rising heights matter beyond winding: they give each edge a length above zero, so
    // the normalising below never divides by zero.
    bool valid = profile.size() >= 2;
    for (size_t i = 0; valid && i < profile.size(); ++i)
        valid = profile[i].x >= 0.0f && (i == 0 || profile[i].y > profile[i - 1].y);
    if (!valid) {
        Log::error("Lathe profile of " + std::to_string(profile.size()) +
                   " points needs at least two, no negative radius and rising heights");
        return nullptr;
    }
    // Each point's normal is the mean of the two edges' normals beside it, so
    // the profile shades smoothly; an edge rising by dy and widening by dr has
    // the outward normal (dy, -dr).
    std::vector<glm::vec4> rings;
    std::vector<float> v;
    float length = 0.0f;
    // The whole profile's length, so that v can follow distance along the curve and the texture is
    // not stretched on shallow slopes.
    for (size_t i = 1; i < profile.size(); ++i) length += glm::length(profile[i] - profile[i - 1]);
    float along = 0.0f;
    for (size_t i = 0; i < profile.size(); ++i) {
        glm::vec2 n(0.0f);
        // An edge from (1, 0) to (2, 1) gives (1, -1) scaled to length 1, facing out and down. The
        // sum of two such normals is left unscaled, as revolve normalises it; it cannot vanish,
        // because both point outwards.
        if (i > 0) n += glm::normalize(glm::vec2(profile[i].y - profile[i - 1].y, profile[i - 1].x - profile[i].x));
        if (i + 1 < profile.size())
            n += glm::normalize(glm::vec2(profile[i + 1].y - profile[i].y, profile[i].x - profile[i + 1].x));
        if (i > 0) along += glm::length(profile[i] - profile[i - 1]);
        rings.push_back({profile[i].x, profile[i].y, n.x, n.y});
        v.push_back(length > 0.0f ? along / length : 0.0f);
    }
    Builder b;
    revolve(b, rings, v, segments);
    // An end with radius 0 is already closed by its pole; only open ends need a disc.
    if (profile.front().x > 0.0f) cap(b, profile.front().x, profile.front().y, false, segments);
    if (profile.back().x > 0.0f) cap(b, profile.back().x, profile.back().y, true, segments);
    return b.finish("Lathe");
}

std::shared_ptr<Mesh> MeshGenerator::torus(float ringRadius, float tubeRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // The tube's cross-section swept round y: going round the section from
    // the bottom outwards and up is a profile like any lathe's, and its inner
    // half, running down, faces the axis as it should.
    std::vector<glm::vec4> profile;
    std::vector<float> v;
    for (int j = 0; j <= sides; ++j) {
        // With ring radius 3 and tube radius 1, the section starts at the inner side (2, 0),
        // passes the bottom (3, -1), the outer side (4, 0) and the top (3, 1), and returns to (2,
        // 0). The repeated point carries v = 1.
        const float phi = -kPi + 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
        const float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({ringRadius + tubeRadius * c, tubeRadius * s, c, s});
        v.push_back(static_cast<float>(j) / static_cast<float>(sides));
    }
    Builder b;
    revolve(b, profile, v, segments);
    return b.finish("Torus");
}

std::shared_ptr<Mesh> MeshGenerator::rock(float radius, float roughness, int seed, int segments, int rings) {
    // At most half, so the radius is scaled by 0.5 to 1.5 and no point can reach or cross the
    // centre.
    roughness = std::clamp(roughness, 0.0f, 0.5f);
    // On a unit sphere each position is also its direction from the centre, which serves below for
    // both noise and displacement.
    auto round = sphere(1.0f, segments, rings);
    const auto& p = round->positions();
    std::vector<glm::vec3> moved(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        // Displaced by the direction alone, so the seam's twin vertices move alike.
        const float bump = 2.0f * lumps(p[i] * 1.7f + glm::vec3(3.1f), seed) - 1.0f;
        // Radius 2, roughness 0.3 and bump -0.5 put the point 1.7 from the centre.
        moved[i] = p[i] * radius * (1.0f + roughness * bump);
    }
    Builder b;
    const auto& idx = round->indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // The middle of the undisturbed triangle, seen from the centre, is its outward direction;
        // each facet then gets its own vertices and a flat normal.
        const glm::vec3 mid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
        flatTriangle(b, moved[idx[i]], moved[idx[i + 1]], moved[idx[i + 2]], mid);
    }
    return b.finish("Rock");
}

std::shared_ptr<Mesh> MeshGenerator::prism(const std::vector<glm::vec2>& outline, float height, float bottomScale) {
    if (outline.size() < 3) {
        Log::error("Prism outline of " + std::to_string(outline.size()) + " points needs at least three");
        return nullptr;
    }
    bottomScale = std::clamp(bottomScale, 0.1f, 1.0f);
    glm::vec2 middle(0.0f);
    for (const glm::vec2& q : outline) middle += q;
    middle /= static_cast<float>(outline.size());
    const float h = 0.5f * height;
    auto top = [&](size_t i) { return glm::vec3(outline[i].x, h, outline[i].y); };
    auto bottom = [&](size_t i) {
        // The bottom shrinks towards the mean of the outline's points: at a scale of 0.5, a point
        // 4 metres from it ends up 2 metres away.
        const glm::vec2 q = middle + (outline[i] - middle) * bottomScale;
        return glm::vec3(q.x, -h, q.y);
    };
    const glm::vec3 centre(middle.x, 0.0f, middle.y);
    Builder b;
    const size_t n = outline.size();
    // Both ends are fans from point 0, which fill a convex outline exactly; 5 points give 3
    // triangles an end. The outline may run either way round, since flatTriangle sorts out the
    // winding.
    for (size_t i = 1; i + 1 < n; ++i) {
        flatTriangle(b, top(0), top(i), top(i + 1), {0, 1, 0});
        flatTriangle(b, bottom(0), bottom(i), bottom(i + 1), {0, -1, 0});
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // From the prism's centre to the middle of this side, enough to tell outside from inside.
        const glm::vec3 out = 0.25f * (top(i) + top(j) + bottom(i) + bottom(j)) - centre;
        flatTriangle(b, bottom(i), top(i), top(j), out);
        flatTriangle(b, bottom(i), top(j), bottom(j), out);
    }
    return b.finish("Prism");
}

std::shared_ptr<Mesh> MeshGenerator::reliefBox(glm::vec3 size, float relief, float cell, int seed) {
    // The lower limit keeps the divisions by cell valid and bounds how finely a face is divided.
    cell = std::max(cell, 0.25f);
    // At most half the smallest side, so opposite faces worn inwards cannot pass through each
    // other.
    relief = std::clamp(relief, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    Builder b;
    for (const glm::vec3& normal : normals) {
        const glm::vec3 up = normal.y != 0.0f ? glm::vec3(0, 0, normal.y) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, -normal);
        // The absolute axis picks the matching side of the box: for size (4, 2, 6) the +x face is
        // 6 wide and 2 tall.
        const float width = 2.0f * glm::dot(glm::abs(right), half);
        const float tall = 2.0f * glm::dot(glm::abs(up), half);
        // Rounded up, so cells are never wider than asked: a width of 6 with cells of 0.8 gives 8
        // columns.
        const int columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
        const int rows = std::max(1, static_cast<int>(std::ceil(tall / cell)));
        // Faces share no vertices, so recalculating normals at the end smooths within a face but
        // leaves the box's edges sharp.
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= columns; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(columns);
                const float w = static_cast<float>(r) / static_cast<float>(rows);
                glm::vec3 p = normal * half + right * half * (2.0f * u - 1.0f) + up * half * (2.0f * w - 1.0f);
                // Worn in towards the middle of each face and not at all at
                // its rim, where it meets the next face.
                const float rim = std::min({u, 1.0f - u, w, 1.0f - w}) * std::min(width, tall) / cell;
                // Full wear starts about one cell in from the rim, measured by the shorter side.
                // On a 4 by 2 face with cells of 0.5, u = 0.125 and w = 0.5 give rim 0.5 and fade
                // 0.5.
                const float fade = smoothStep(std::clamp(rim, 0.0f, 1.0f));
                // The noise is read at the point's place on the flat face, before it moves. Wear
                // only goes inwards, so the box never outgrows its given size.
                p -= normal * relief * fade * lumps(p / (2.5f * cell), seed);
                b.vertex(p, normal, {u, w});
            }
        }
        const uint32_t stride = static_cast<uint32_t>(columns + 1);
        for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
            for (uint32_t c = 0; c < static_cast<uint32_t>(columns); ++c) {
                const uint32_t bl = first + r * stride + c;
                b.quad(bl, bl + stride, bl + stride + 1, bl + 1);
            }
    }
    auto mesh = b.finish("ReliefBox");
    mesh->recalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerator::column(float radius, float height, float relief, int seed, int segments) {
    segments = std::max(segments, 3);
    relief = std::clamp(relief, 0.0f, 0.5f * radius);
    // Bands of at most 1.5 metres, and at least two: a height of 5 gives 4.
    const int rows = std::max(2, static_cast<int>(std::ceil(height / 1.5f)));
    const float h = 0.5f * height;
    // Gives the worn surface point for both the wall and the ends, so their rims coincide. The
    // remainder maps the last step round onto the first, which closes the seam exactly.
    auto at = [&](int i, int r) {
        const glm::vec3 dir = around(2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments));
        const float y = -h + height * static_cast<float>(r) / static_cast<float>(rows);
        const float worn = relief * lumps(glm::vec3(dir.x * radius, y, dir.z * radius) / 2.5f, seed);
        return dir * (radius - worn) + glm::vec3(0, y, 0);
    };
    Builder b;
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r <= rows; ++r)
        for (int i = 0; i <= segments; ++i)
            b.vertex(at(i, r), {0, 1, 0},
                     {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rows)});
    for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t lo = r * stride + i, hi = lo + stride;
            // Wound like the quads in revolve. Indices can count from 0 because the wall is the
            // first thing in this builder.
            b.quad(lo + 1, hi + 1, hi, lo);
        }
    // Flat ends that follow the worn rim.
    for (int end = 0; end < 2; ++end) {
        const int r = end == 0 ? 0 : rows;
        const glm::vec3 n(0, end == 0 ? -1.0f : 1.0f, 0);
        const uint32_t centre = b.vertex({0, end == 0 ? -h : h, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        // The rim is laid again with separate vertices to keep the edge sharp; its single uv shows
        // one spot of the texture over the whole end.
        for (int i = 0; i <= segments; ++i) b.vertex(at(i, r), n, {0.5f, 0.5f});
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            if (end == 1) b.triangle(centre, first + i, first + i + 1);
            else b.triangle(centre, first + i + 1, first + i);
        }
    }
    auto mesh = b.finish("Column");
    // Replaces the placeholder normals given to the wall above with ones that follow its wear.
    mesh->recalculateNormals();
    return mesh;
}

}  // namespace engine
