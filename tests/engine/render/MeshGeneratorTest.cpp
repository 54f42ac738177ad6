/*
 * Checks generated meshes by geometry rather than against stored vertex lists. Closed shapes run
 * through one parameterised test that measures faces and normals from the centre of their expected
 * bounds. Shapes for which one centre will not do, such as the torus, are measured from the
 * nearest point of a core instead. The remaining tests cover flat grids, seeded roughness and
 * refused input, where a null or false result is paired with a logged error.
 */
#include "engine/render/MeshGenerator.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/Recorder.h"

namespace {

using engine::Mesh;
using engine::MeshGenerator;

// The mesh is built through a function, so generation happens inside the running test and not
// while the cases are being registered. The bounds serve twice: as the expected size and as the
// source of the centre.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

class GeneratedShape : public ::testing::TestWithParam<ShapeCase> {};

// Every front face must face away from the middle (clockwise winding seen
// from outside), or the renderer culls the outside of the shape; and every
// vertex normal must be unit length and point out too.
TEST_P(GeneratedShape, FacesAndNormalsPointOutOfTheShape) {
    auto mesh = GetParam().make();
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->triangleCount(), 0u);
    // For the prism this gives (0, 0, 0.5), not the origin, because its outline runs from -3 to 4
    // in z.
    const glm::vec3 centre = (GetParam().boundsMin + GetParam().boundsMax) * 0.5f;
    const auto& p = mesh->positions();
    const auto& idx = mesh->indices();
    int faces = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        ASSERT_LT(idx[i + 2], p.size());
        const glm::vec3 n = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        if (glm::length(n) < 1e-7f) continue;  // the sliver at a pole or seam
        const glm::vec3 mid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
        EXPECT_GT(glm::dot(n, mid - centre), 0.0f) << GetParam().name << " triangle " << i / 3;
        ++faces;
    }
    // Slivers are skipped above, so without this a mesh made only of slivers would pass.
    EXPECT_GT(faces, 0);
    for (size_t v = 0; v < p.size(); ++v) {
        EXPECT_NEAR(glm::length(mesh->normals()[v]), 1.0f, 1e-4f);
        // A vertex at the centre itself has no outward direction to compare with.
        if (glm::length(p[v] - centre) > 1e-4f) {
            // Zero is allowed within the tolerance: a normal may stand square to the line from the
            // centre, but may not lean inwards.
            EXPECT_GE(glm::dot(mesh->normals()[v], p[v] - centre), -1e-4f) << GetParam().name << " vertex " << v;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds().min[axis], GetParam().boundsMin[axis], 1e-4f) << GetParam().name;
        EXPECT_NEAR(mesh->bounds().max[axis], GetParam().boundsMax[axis], 1e-4f) << GetParam().name;
    }
}

// Heights are totals centred on zero: the capsule of height 3 reaches 1.5 each way, caps included.
// The round capsule asks for height 1 with radius 1 and is expected to come out 2 tall, since its
// two half balls need that much. The prism's outline lies in x and z, and its height runs along y.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratedShape,
    ::testing::Values(ShapeCase{"box", [] { return MeshGenerator::box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
                      ShapeCase{"sphere", [] { return MeshGenerator::sphere(2.0f, 16, 12); }, {-2, -2, -2}, {2, 2, 2}},
                      ShapeCase{"cylinder", [] { return MeshGenerator::cylinder(1.0f, 3.0f, 12); }, {-1, -1.5f, -1}, {1, 1.5f, 1}},
                      ShapeCase{"cone", [] { return MeshGenerator::cone(1.0f, 2.0f, 16); }, {-1, -1, -1}, {1, 1, 1}},
                      ShapeCase{"capsule", [] { return MeshGenerator::capsule(0.5f, 3.0f, 16, 6); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
                      ShapeCase{"round capsule", [] { return MeshGenerator::capsule(1.0f, 1.0f, 8, 4); }, {-1, -1, -1}, {1, 1, 1}},
                      // A spindle, pointed at the bottom, capped at the top, its widest ring below the middle.
                      ShapeCase{"lathe", [] { return MeshGenerator::lathe({{0, -2}, {1.5f, -0.5f}, {1, 1}, {0.5f, 2}}, 12); },
                                {-1.5f, -2, -1.5f}, {1.5f, 2, 1.5f}},
                      // A ship's deck plan with a pointed bow, its bottom drawn in.
                      ShapeCase{"prism", [] { return MeshGenerator::prism({{-1, -3}, {-1, 2}, {0, 4}, {1, 2}, {1, -3}}, 2.0f, 0.5f); },
                                {-1, -1, -3}, {1, 1, 4}},
                      ShapeCase{"relief box", [] { return MeshGenerator::reliefBox({4, 6, 10}, 0.6f, 1.0f, 3); },
                                {-2, -3, -5}, {2, 3, 5}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "round capsule"
        // becomes "round_capsule".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(MeshGeneratorTest, FlatShapesFaceUpAndCoverTheirSize) {
    auto plane = MeshGenerator::plane(10.0f, 4.0f, 3);
    // Three segments a side make 4 x 4 = 16 vertices and 3 x 3 squares of two triangles, 18 in
    // all.
    EXPECT_EQ(plane->vertexCount(), 16u);
    EXPECT_EQ(plane->triangleCount(), 18u);
    EXPECT_EQ(plane->bounds().min, glm::vec3(-5, 0, -2));
    EXPECT_EQ(plane->bounds().max, glm::vec3(5, 0, 2));

    // A slope rising towards +x: its normals lean back towards -x.
    auto field = MeshGenerator::heightField({0, 1, 2, 0, 1, 2}, 3, 2, 8.0f, 5.0f);
    ASSERT_TRUE(field);
    // The far corner lies at the full 8 by 5, whereas the plane's lay at half its size: the field
    // is not centred on the origin.
    EXPECT_EQ(field->bounds().max, glm::vec3(8, 2, 5));
    for (const auto& list : {plane, field}) {
        const auto& p = list->positions();
        const auto& idx = list->indices();
        for (size_t i = 0; i < idx.size(); i += 3)
            EXPECT_GT(glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]).y, 0.0f);
    }
    // Vertex 1 is the middle sample of the first row. The ground rises 2 over 8, a slope of 0.25,
    // so the normal is near (-0.24, 0.97, 0).
    const glm::vec3 n = field->normals()[1];
    EXPECT_LT(n.x, -0.1f);
    EXPECT_GT(n.y, 0.5f);
}

TEST(MeshGeneratorTest, AHeightFieldWithTheWrongSampleCountIsRefused) {
    testing_support::LogCapture log;
    EXPECT_EQ(MeshGenerator::heightField({0, 1, 2}, 2, 2, 1, 1), nullptr);
    // Here the count does match, one height for 1 x 1, but a single sample spans no square, so it
    // is refused as well.
    EXPECT_EQ(MeshGenerator::heightField({0}, 1, 1, 1, 1), nullptr);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "exactly one height each"));
}

// Shapes whose outside is not seen from one middle point: each face and
// normal is checked against the point of the shape's core nearest to it.
TEST(MeshGeneratorTest, RingsRocksAndColumnsFaceOutOfTheirCore) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        std::function<glm::vec3(glm::vec3)> core;
    };
    // The torus's core is the ring of radius 3. A point on its inner wall, (2.5, 0, 0), is nearest
    // to (3, 0, 0), so outward there means -x, towards the origin; measured from the origin, that
    // correct normal would fail. The column's core is a line from y -4 to 4: a point on the shaft
    // is measured from its own height, one on an end from the line's tip.
    const Case cases[] = {
        {"torus", MeshGenerator::torus(3.0f, 0.5f, 24, 8),
         [](glm::vec3 p) { return glm::normalize(glm::vec3(p.x, 0, p.z)) * 3.0f; }},
        {"rock", MeshGenerator::rock(2.0f, 0.3f, 5), [](glm::vec3) { return glm::vec3(0); }},
        {"column", MeshGenerator::column(2.0f, 10.0f, 0.5f, 2), [](glm::vec3 p) { return glm::vec3(0, glm::clamp(p.y, -4.0f, 4.0f), 0); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.mesh) << c.name;
        const auto& p = c.mesh->positions();
        const auto& idx = c.mesh->indices();
        ASSERT_GT(idx.size(), 0u) << c.name;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const glm::vec3 n = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            if (glm::length(n) < 1e-7f) continue;
            const glm::vec3 mid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
            ASSERT_GT(glm::dot(n, mid - c.core(mid)), 0.0f) << c.name << " triangle " << i / 3;
        }
        for (size_t v = 0; v < p.size(); ++v) {
            ASSERT_NEAR(glm::length(c.mesh->normals()[v]), 1.0f, 1e-4f) << c.name;
            ASSERT_GT(glm::dot(c.mesh->normals()[v], p[v] - c.core(p[v])), 0.0f) << c.name << " vertex " << v;
        }
    }
    // Ring radius plus tube radius, 3 + 0.5, gives the reach in x; the tube alone gives the
    // height. This relies on the torus staying first in the list.
    EXPECT_NEAR(cases[0].mesh->bounds().max.x, 3.5f, 1e-3f);
    EXPECT_NEAR(cases[0].mesh->bounds().max.y, 0.5f, 1e-3f);
}

TEST(MeshGeneratorTest, RockAndReliefAreLumpyWithinTheirLimitsAndTheSameForOneSeed) {
    auto a = MeshGenerator::rock(2.0f, 0.3f, 5), same = MeshGenerator::rock(2.0f, 0.3f, 5),
         other = MeshGenerator::rock(2.0f, 0.3f, 6);
    float nearest = 1e9f, farthest = 0.0f;
    for (const glm::vec3& q : a->positions()) {
        nearest = std::min(nearest, glm::length(q));
        farthest = std::max(farthest, glm::length(q));
    }
    // Roughness 0.3 lets the radius of 2 vary by 30 percent either way, from 1.4 to 2.6.
    EXPECT_GE(nearest, 2.0f * 0.7f - 1e-4f);
    EXPECT_LE(farthest, 2.0f * 1.3f + 1e-4f);
    EXPECT_GT(farthest - nearest, 0.3f) << "a rock is not a ball";
    EXPECT_EQ(a->positions(), same->positions());
    EXPECT_NE(a->positions(), other->positions());

    // The relief box's faces are worn in, and only in: the front face of a
    // wall dips up to its relief behind the box's own face.
    auto wall = MeshGenerator::reliefBox({6, 20, 30}, 0.8f, 2.0f, 1);
    float deepest = 0.0f;
    // The wall's half sizes are 3, 10 and 15. Keeping 2 clear of the edges in y and z leaves out
    // the side faces, and x > 0 leaves out the back, which would otherwise count as a dip of about
    // 6. A vertex at x 2.6 is a dip of 0.4.
    for (const glm::vec3& q : wall->positions())
        if (std::abs(q.y) < 8 && std::abs(q.z) < 13 && q.x > 0) deepest = std::max(deepest, 3.0f - q.x);
    EXPECT_GT(deepest, 0.2f);
    EXPECT_LE(deepest, 0.8f + 1e-4f);
}

TEST(MeshGeneratorTest, BadLatheProfilesAndPrismOutlinesAreRefused) {
    testing_support::LogCapture log;
    // The three refused profiles are a single point, two points that coincide, and a negative
    // radius. Each must log its own message, which the count of 3 below confirms.
    EXPECT_EQ(MeshGenerator::lathe({{1, 0}}), nullptr);
    EXPECT_EQ(MeshGenerator::lathe({{1, 0}, {1, 0}}), nullptr);
    EXPECT_EQ(MeshGenerator::lathe({{-1, 0}, {1, 1}}), nullptr);
    EXPECT_EQ(MeshGenerator::prism({{0, 0}, {1, 1}}, 1.0f), nullptr);
    EXPECT_EQ(log->count("Lathe profile"), 3u);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Prism outline of 2 points"));
}

TEST(MeshTest, BadIndexListsAreRefusedAndKeepTheOldTriangles) {
    testing_support::LogCapture log;
    Mesh m("tri");
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.setIndices({0, 1, 2}));
    // Two indices are not a whole triangle; in the next list, index 3 is one past the last of
    // three vertices.
    EXPECT_FALSE(m.setIndices({0, 1}));
    EXPECT_FALSE(m.setIndices({0, 1, 3}));
    EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
    // Exactly two messages also shows that the valid list above logged nothing under this name.
    EXPECT_EQ(log->count("Mesh 'tri'"), 2u);
    m.recalculateNormals();
    // The edges are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
    EXPECT_EQ(m.normals()[0], glm::vec3(0, 0, -1)) << "clockwise seen from -z faces -z";
}

}  // namespace
