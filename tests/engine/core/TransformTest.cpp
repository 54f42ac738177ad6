/*
 * Checks how a Transform derives its world pose from its local one and its parent's, what
 * reparenting keeps, and how Euler angles in degrees map to rotations. The fixture gives each test
 * a fresh engine with a two-level chain, so a test can move the parent and read the child.
 * Comparisons allow a small tolerance because the values pass through rotation arithmetic.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/Engine.h"

using engine::Engine;
using engine::Transform;

namespace {

// The tolerance applies to each component on its own, not to the distance between the points.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class TransformFixture : public ::testing::Test {
protected:
    // Must stay declared before the references: members are initialised in this order, and both
    // references come out of its world.
    Engine engine;
    Transform& parent = engine.world().createObject("parent").transform();
    Transform& child = engine.world().createObject("child", &parent).transform();
};

TEST_F(TransformFixture, ChildFollowsParentPoseAndScale) {
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 0, 1});
    // (0,0,1) scaled by 2 is (0,0,2), yaw 90 turns that to (2,0,0), and the parent's (10,0,0)
    // makes it 12.
    EXPECT_TRUE(near(child.position(), {12, 0, 0}));
    EXPECT_TRUE(near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.right(), {0, 0, -1}));
    EXPECT_TRUE(near(child.lossyScale(), {2, 2, 2}));
    parent.translate({0, 0, 5});  // along its own forward, +x
    // The step is not multiplied by the parent's scale of 2: 12 + 5 = 17.
    EXPECT_TRUE(near(child.position(), {17, 0, 0}));
    EXPECT_TRUE(near(child.inverseTransformPoint({17, 0, 0}), {0, 0, 0}));
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    parent.setPosition({0, 5, 0});
    auto& other = engine.world().createObject("other").transform();
    other.setPosition({3, 0, 0});
    // By default the world pose stays, so the local position is recomputed: (3,0,0) - (0,5,0) =
    // (3,-5,0).
    other.setParent(&parent);
    EXPECT_TRUE(near(other.position(), {3, 0, 0}));
    EXPECT_TRUE(near(other.localPosition(), {3, -5, 0}));
    // With false the local numbers stay instead, and without a parent they are read as world
    // coordinates.
    other.setParent(nullptr, false);
    EXPECT_TRUE(near(other.position(), {3, -5, 0}));
    other.setParent(&child);
    child.setParent(&other);  // would make a loop: refused
    EXPECT_EQ(child.parent(), &parent);
}

TEST(TransformEuler, RoundTripsThroughRotations) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {0, 0, 45}, {10, 20, 30}, {350, 180, 5}};
    for (const glm::vec3& e : cases) {
        glm::vec3 back = Transform::toEuler(Transform::fromEuler(e));
        glm::quat a = Transform::fromEuler(e);
        glm::quat b = Transform::fromEuler(back);
        // A quaternion and its negative are the same rotation, hence the absolute value. Angles
        // may come back in another form, such as -10 for 350, so rotations are compared here.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_TRUE(near(Transform::toEuler(Transform::fromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f));
    // Yaw first turns forward towards +x, pitch tips it down.
    EXPECT_TRUE(near(Transform::fromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(near(Transform::fromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
}

TEST_F(TransformFixture, LookAtPointsForwardAtTheTargetAndKeepsUpright) {
    parent.setPosition({1, 1, 1});
    parent.lookAt(glm::vec3(1, 1, -9));
    EXPECT_TRUE(near(parent.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(parent.up(), {0, 1, 0}));
    parent.lookAt(glm::vec3(1, 11, 1));  // straight up: still a valid rotation
    EXPECT_TRUE(near(parent.forward(), {0, 1, 0}));
    // Looking along the up axis leaves the roll open, so only the direction and the unit length
    // are checked.
    EXPECT_NEAR(glm::length(parent.rotation()), 1.0f, 1e-5f);
}

}  // namespace
