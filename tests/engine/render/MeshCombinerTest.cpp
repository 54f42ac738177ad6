/*
 * Checks that combining meshes bakes each instance's matrix into one shared vertex list and index
 * list. The tests build small meshes, pass them to combine with their matrices, and compare the
 * result with the sources. Instances are laid down in the order given, so an expected offset is
 * the size of the meshes before it.
 */
#include "engine/render/MeshCombiner.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshGenerator.h"

namespace {

using engine::CombineInstance;
using engine::MeshCombiner;
using engine::MeshGenerator;

TEST(MeshCombinerTest, PlacesEachMeshByItsMatrixInOneSubMesh) {
    auto box = MeshGenerator::box({1, 1, 1});
    auto cone = MeshGenerator::cone(0.5f, 1.0f, 8);
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    // The rotation is applied to the cone first and the move second. The other way round, the
    // offset would be turned too and the cone would land at (-5, 0, 0).
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 5, 0}), glm::radians(90.0f), {0, 0, 1});
    auto merged = MeshCombiner::combine({{box, moved}, {cone, turned}, {nullptr, glm::mat4(1.0f)}});

    ASSERT_EQ(merged->subMeshCount(), 1u);
    EXPECT_EQ(merged->name(), "Combined mesh");
    EXPECT_EQ(merged->vertexCount(), box->vertexCount() + cone->vertexCount());
    EXPECT_EQ(merged->triangleCount(), box->triangleCount() + cone->triangleCount());
    // The box's first vertex, moved; the cone's indices shifted past the box's vertices.
    EXPECT_EQ(merged->positions()[0], box->positions()[0] + glm::vec3(10, 0, 0));
    EXPECT_EQ(merged->indices()[box->indices().size()], cone->indices()[0] + box->vertexCount());
    // The cone's apex (+y) turned a quarter about z now points along -x.
    const size_t apex = box->vertexCount() + cone->indices()[1];
    EXPECT_NEAR(merged->normals()[apex].x, -cone->normals()[cone->indices()[1]].y, 1e-5f);
    // The box spans 9.5 to 10.5 in x and sets the lower y of -0.5; the turned cone spans -0.5 to
    // 0.5 in x and sets the upper y of 5.5.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(merged->bounds().min[axis], glm::vec3(-0.5f, -0.5f, -0.5f)[axis], 1e-5f);
        EXPECT_NEAR(merged->bounds().max[axis], glm::vec3(10.5f, 5.5f, 0.5f)[axis], 1e-5f);
    }
}

TEST(MeshCombinerTest, ScalingKeepsNormalsUnitAndAMirrorKeepsFacesOutward) {
    auto box = MeshGenerator::box({2, 2, 2});
    const glm::mat4 stretched = glm::scale(glm::mat4(1.0f), {4, 1, 1});
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    // The stretch would leave normals off unit length unless they are rescaled. The mirror has a
    // negative determinant, which turns the winding inside out unless two indices of each triangle
    // are swapped.
    for (const glm::mat4& m : {stretched, mirrored}) {
        auto merged = MeshCombiner::combine({{box, m}});
        const auto& p = merged->positions();
        const auto& idx = merged->indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            // The box is centred on the origin, so a triangle's midpoint also serves as its
            // outward direction.
            const glm::vec3 n = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            const glm::vec3 mid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
            EXPECT_GT(glm::dot(n, mid), 0.0f) << "triangle " << i / 3;
            EXPECT_GT(glm::dot(merged->normals()[idx[i]], mid), 0.0f);
        }
        for (const auto& n : merged->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    }
}

TEST(MeshCombinerTest, TakesOneSubMeshWhenAskedAndKeepsVertexColours) {
    auto two = std::make_shared<engine::Mesh>("two");
    two->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}}, {}, {}, {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
    two->setIndices({0, 1, 2}, 0);
    two->setIndices({1, 3, 2}, 1);
    auto plain = MeshGenerator::box();
    auto merged = MeshCombiner::combine({{two, glm::mat4(1.0f), 1}, {plain, glm::mat4(1.0f)}});
    EXPECT_EQ(merged->triangleCount(), 1u + plain->triangleCount());
    // Sub-mesh 1 begins with index 1 and still does after merging: the vertices are not renumbered
    // to drop the unused vertex 0.
    EXPECT_EQ(merged->indices()[0], 1u);
    ASSERT_EQ(merged->colors().size(), merged->vertexCount());
    EXPECT_EQ(merged->colors()[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged->colors().back(), glm::vec4(1.0f)) << "a mesh without colours merges as white";
}

}  // namespace
