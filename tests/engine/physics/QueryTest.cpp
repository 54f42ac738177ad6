/*
 * Places colliders at known spots in a fresh scene for each test and checks what rays, spheres and
 * swept boxes report against distances worked out by hand. Rays and box casts run through tables
 * of cases, where a null object name means that nothing may be hit; single tests cover triggers,
 * child colliders, terrain, meshes and an ignored body. Layers are chosen by a bit mask, so layer
 * 8 is the bit 1u << 8. Queries run on the scene as built, with no step first, except where a body
 * has been moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::QueryTriggers;
using testing_support::PhysicsScene;

namespace {

// Two 1 m boxes ahead on +z, at 5 m and 10 m; the near one on layer 8.
struct TwoBoxes : PhysicsScene {
    // The base class is built before these members, so box() can already be used here. With half a
    // metre on each side of the centre, the near box spans z from 4.5 to 5.5 and the far one from
    // 9.5 to 10.5.
    GameObject& nearBox = box("near", {0, 0, 5});
    GameObject& farBox = box("far", {0, 0, 10});
    TwoBoxes() { nearBox.setLayer(8); }
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    uint32_t mask;
    const char* expectedObject;  // null: no hit
    // In metres from the origin, whatever the length of the direction; not read when no hit is
    // expected.
    float expectedDistance;
};

class Raycasts : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycasts, FindTheNearestColliderOnTheMask) {
    TwoBoxes scene;
    const RayCase& c = GetParam();
    auto hit = scene.physics.raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (!c.expectedObject) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    // An assert rather than an expect, because the lines below dereference the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), c.expectedObject);
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<Collider>());
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
    // Distance counts along the unit direction: {0, 0, 7} still gives 4.5. The zero direction does
    // not get this far, since its case expects no hit and has returned above; normalising it would
    // give NaN.
    const glm::vec3 dir = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(hit->point - (c.origin + dir * c.expectedDistance)), 0.0f, 1e-3f);
    // The face the ray came in through.
    EXPECT_NEAR(glm::dot(hit->normal, -dir), 1.0f, 1e-3f);
}

// Each distance is the gap from the origin to the face met first. From z = 20 looking back, the
// far box's rear face at 10.5 is 9.5 away and the near box's at 5.5 is 14.5 away. A ray starting
// inside the near box does not hit that box, so from z = 5 it reaches the far face at 9.5 after
// 4.5. The limits 4.4 and 4.6 lie on either side of the near face at 4.5.
INSTANTIATE_TEST_SUITE_P(
    Queries, Raycasts,
    ::testing::Values(
        RayCase{"NearestOfTwo", {0, 0, 0}, {0, 0, 1}, INFINITY, PhysicsWorld::kDefaultRaycastLayers, "near", 4.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {0, 0, 7}, INFINITY, PhysicsWorld::kAllLayers, "near", 4.5f},
        RayCase{"FromBehind", {0, 0, 20}, {0, 0, -1}, 100.0f, PhysicsWorld::kAllLayers, "far", 9.5f},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 4.4f, PhysicsWorld::kAllLayers, nullptr, 0},
        RayCase{"JustLongEnough", {0, 0, 0}, {0, 0, 1}, 4.6f, PhysicsWorld::kAllLayers, "near", 4.5f},
        RayCase{"MaskSkipsTheNearLayer", {0, 0, 0}, {0, 0, 1}, INFINITY, ~(1u << 8), "far", 9.5f},
        RayCase{"MaskOfTheNearLayerOnly", {0, 0, 20}, {0, 0, -1}, INFINITY, 1u << 8, "near", 14.5f},
        RayCase{"FromInsideTheNearBox", {0, 0, 5}, {0, 0, 1}, INFINITY, PhysicsWorld::kAllLayers, "far", 4.5f},
        RayCase{"Sideways", {0, 0, 5}, {1, 0, 0}, INFINITY, PhysicsWorld::kAllLayers, nullptr, 0},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, INFINITY, PhysicsWorld::kAllLayers, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a trigger argument a ray stops at a trigger; with Ignore it passes through the near box
// and reports the solid one behind it.
TEST(Queries, RaysSeeTriggersUnlessAskedNotTo) {
    TwoBoxes scene;
    scene.nearBox.getComponent<Collider>()->setTrigger(true);
    EXPECT_EQ(scene.physics.raycast({0, 0, 0}, {0, 0, 1})->gameObject, &scene.nearBox);
    auto hit = scene.physics.raycast({0, 0, 0}, {0, 0, 1}, INFINITY, PhysicsWorld::kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &scene.farBox);
}

TEST(Queries, RayReportsTheChildColliderAndItsBody) {
    PhysicsScene scene;
    GameObject* child;
    {
        auto scope = scene.world().construct();
        auto& hull = scene.world().createObject("hull");
        hull.addComponent<engine::RigidBody>().setUseGravity(false);
        hull.addComponent<engine::BoxCollider>();
        child = &scene.world().createObject("turret", &hull.transform());
        // The sphere's top is at y = 2 + 0.5 = 2.5, so a ray down from y = 10 travels 7.5 and
        // meets it before the hull below.
        child->transform().setLocalPosition({0, 2, 0});
        child->addComponent<engine::SphereCollider>(0.5f);
    }
    auto hit = scene.physics.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, child);
    // The turret has no body of its own: the hit names the turret as the object but the hull's
    // body as the one that carries it.
    EXPECT_EQ(hit->rigidBody, scene.world().find("hull")->getComponent<engine::RigidBody>());
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // The body moves its child's collider along.
    scene.world().find("hull")->transform().setPosition({4, 0, 0});
    scene.steps(1);
    // The hull now spans x from 3.5 to 4.5 and the turret sits above it, so the old ray at x = 0
    // must find neither.
    EXPECT_FALSE(scene.physics.raycast({0, 10, 0}, {0, -1, 0}).has_value());
    EXPECT_EQ(scene.physics.raycast({4, 10, 0}, {0, -1, 0})->gameObject, child);
}

TEST(Queries, RaysMeetTerrainAndMeshes) {
    PhysicsScene scene;
    // A slope rising 1 m per metre along x, 8 by 8 m, sampled every 2 m.
    auto& land = scene.world().createObject("land");
    auto& terrain = land.addComponent<engine::TerrainCollider>();
    std::vector<float> heights;
    // Columns run along x within each row. Row 2 is raised by 1 m, which makes a ridge, so the
    // ground is not one flat plane: column 3 gives 6 in the other rows and 7 in this one.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) heights.push_back(2.0f * static_cast<float>(column) + (row == 2 ? 1.0f : 0.0f));
    // Five samples make four gaps of 2 m, hence the 8 m sides.
    ASSERT_TRUE(terrain.setHeights(5, 5, heights, {8, 8}));
    // Only x is shifted. The rays therefore add -100 to their x, while heightAt takes points
    // measured from the terrain's own corner, and the heights compare directly with world y.
    land.transform().setPosition({-100, 0, 0});
    for (glm::vec2 p : {glm::vec2(1, 1), glm::vec2(3.5f, 4.5f), glm::vec2(6, 3)}) {
        // Starts well above the highest sample, which is 2 × 4 + 1 = 9.
        auto hit = scene.physics.raycast({-100 + p.x, 50, p.y}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, terrain.heightAt(p.x, p.y), 1e-3f) << p.x << ", " << p.y;
    }

    // One triangle, seen from above and from below.
    auto& roof = scene.world().createObject("roof");
    roof.transform().setPosition({100, 5, 0});
    // The point below and above the rays, x = 0 and z = 0 in the mesh's own space, lies inside the
    // triangle. Both rays must hit at 5 m, so the mesh counts from either side, whichever way its
    // corners wind.
    ASSERT_TRUE(roof.addComponent<engine::MeshCollider>().setMesh({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 1, 2}));
    EXPECT_NEAR(scene.physics.raycast({100, 10, 0}, {0, -1, 0})->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(scene.physics.raycast({100, 0, 0}, {0, 1, 0})->distance, 5.0f, 1e-3f);
}

TEST(Queries, SphereOverlapFindsWhatTouchesIt) {
    PhysicsScene scene;
    auto& a = scene.box("a", {0, 0, 0});
    auto& b = scene.sphere("b", {2.4f, 0, 0}, 0.5f, 1.0f);
    auto& c = scene.box("c", {0, 0, 3});
    // Being both a trigger and on layer 8, this box can be left out in two separate ways, by the
    // mask or by ignoring triggers; the last queries try one at a time.
    c.getComponent<Collider>()->setTrigger(true);
    c.setLayer(8);
    auto& capsule = scene.world().createObject("capsule");
    capsule.transform().setPosition({-3, 0, 0});
    // Lying along X it reaches from x = -3 to about x = -1, inside the radius of 2. Standing
    // upright, its nearest point would be at -2.5 and the smaller query would miss it, so this
    // also checks the direction.
    capsule.addComponent<engine::CapsuleCollider>(0.5f, 4.0f, engine::CapsuleCollider::Direction::X);
    scene.box("far", {0, 10, 0});

    // Turns the found colliders into object names. The matchers accept them in any order but want
    // the exact number, so a collider reported twice fails the test.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* f : found) n.push_back(f->gameObject().name());
        return n;
    };
    // Radius 2 from the origin reaches a (inside), b (1.9 m to its surface)
    // and c (2.5 m to its face) only at 2.5; the capsule's end is 0.5 m from -1.
    using ::testing::UnorderedElementsAre;
    EXPECT_THAT(names(scene.physics.overlapSphere({0, 0, 0}, 2.0f)), UnorderedElementsAre("a", "b", "capsule"));
    EXPECT_THAT(names(scene.physics.overlapSphere({0, 0, 0}, 2.6f)), UnorderedElementsAre("a", "b", "c", "capsule"));
    EXPECT_THAT(names(scene.physics.overlapSphere({0, 0, 0}, 2.6f, ~(1u << 8))),
                UnorderedElementsAre("a", "b", "capsule"));
    EXPECT_THAT(names(scene.physics.overlapSphere({0, 0, 0}, 2.6f, PhysicsWorld::kAllLayers, QueryTriggers::Ignore)),
                UnorderedElementsAre("a", "b", "capsule"));
    // This sphere covers y from 4 to 6, between the top of a at 0.5 and the bottom of the far box
    // at 9.5.
    EXPECT_THAT(names(scene.physics.overlapSphere({0, 5, 0}, 1.0f)), ::testing::IsEmpty());
    (void)a;
    (void)b;
}

// A 1 m box swept along +z at the origin: walls ahead, one turned, one a
// trigger, one on layer 8.
struct BoxCastCase {
    const char* name;
    glm::vec3 centre;
    glm::vec3 direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* expectedObject;  // null: no hit
    float expectedDistance;
    // Points out of the face that was hit, back against the sweep.
    glm::vec3 expectedNormal;
};

class BoxCasts : public ::testing::TestWithParam<BoxCastCase> {};

TEST_P(BoxCasts, StopWhereTheBoxFirstTouches) {
    PhysicsScene scene;
    scene.box("wall", {0, 0, 5}, {4, 4, 1});             // near face at z = 4.5
    scene.box("side", {3, 0, 0}, {1, 4, 4});             // face at x = 2.5
    scene.box("trigger", {0, 0, -3}, {4, 4, 1}).getComponent<Collider>()->setTrigger(true);
    scene.box("masked", {-3, 0, 0}, {1, 4, 4}).setLayer(8);
    const BoxCastCase& c = GetParam();
    // The second argument is half the size, so 0.5 makes the 1 m box, and the quaternion, written
    // w first, is no rotation. The box's leading face starts 0.5 m ahead of its centre, so every
    // distance is that much shorter than the gap from the centre: 4.5 - 0.5 = 4 to the wall.
    auto hit = scene.physics.boxCast(c.centre, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), c.direction, c.maxDistance,
                                     c.mask, c.triggers);
    if (!c.expectedObject) {
        // The message is only evaluated when the expectation fails, that is, when there is a hit
        // to dereference.
        EXPECT_FALSE(hit.has_value()) << hit->gameObject->name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), c.expectedObject);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f);
    EXPECT_NEAR(glm::dot(hit->normal, c.expectedNormal), 1.0f, 1e-3f);
}

// The side, trigger and masked boxes have their near faces 2.5 m from the origin, which leaves 2 m
// of travel. In the grazing case the box spans y from 1.9 to 2.9 and the wall ends at y = 2, so
// they share only 0.1 m. In the touching cases the centre at z = 4 puts the front face exactly on
// the wall's at 4.5.
INSTANTIATE_TEST_SUITE_P(
    Queries, BoxCasts,
    ::testing::Values(
        BoxCastCase{"AheadFaceToFace", {0, 0, 0}, {0, 0, 1}, 10, PhysicsWorld::kAllLayers, QueryTriggers::Ignore,
                    "wall", 4.0f, {0, 0, -1}},
        BoxCastCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {0, 0, 3}, 10, PhysicsWorld::kAllLayers,
                    QueryTriggers::Ignore, "wall", 4.0f, {0, 0, -1}},
        BoxCastCase{"ShortOfTheWall", {0, 0, 0}, {0, 0, 1}, 3.9f, PhysicsWorld::kAllLayers, QueryTriggers::Ignore,
                    nullptr, 0, {}},
        // Only the corner region of the box meets the wall's edge: still a hit.
        BoxCastCase{"GrazingTheEdge", {0, 2.4f, 0}, {0, 0, 1}, 10, ~(1u << 8), QueryTriggers::Ignore, "wall", 4.0f,
                    {0, 0, -1}},
        BoxCastCase{"SideWall", {0, 0, 0}, {1, 0, 0}, 10, PhysicsWorld::kAllLayers, QueryTriggers::Ignore, "side",
                    2.0f, {-1, 0, 0}},
        BoxCastCase{"TriggersIgnored", {0, 0, 0}, {0, 0, -1}, 10, PhysicsWorld::kAllLayers, QueryTriggers::Ignore,
                    nullptr, 0, {}},
        BoxCastCase{"TriggersOnRequest", {0, 0, 0}, {0, 0, -1}, 10, PhysicsWorld::kAllLayers,
                    QueryTriggers::Collide, "trigger", 2.0f, {0, 0, 1}},
        BoxCastCase{"LayerMasked", {0, 0, 0}, {-1, 0, 0}, 10, ~(1u << 8), QueryTriggers::Ignore, nullptr, 0, {}},
        BoxCastCase{"LayerOnTheMask", {0, 0, 0}, {-1, 0, 0}, 10, 1u << 8, QueryTriggers::Ignore, "masked", 2.0f,
                    {1, 0, 0}},
        // Touching the wall: moving into it stops at once, moving away is free.
        BoxCastCase{"TouchingMovingIn", {0, 0, 4.0f}, {0, 0, 1}, 2, PhysicsWorld::kAllLayers, QueryTriggers::Ignore,
                    "wall", 0.0f, {0, 0, -1}},
        BoxCastCase{"TouchingMovingAway", {0, 0, 4.0f}, {0, 0, -1}, 1, PhysicsWorld::kAllLayers,
                    QueryTriggers::Ignore, nullptr, 0, {}},
        BoxCastCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 10, PhysicsWorld::kAllLayers, QueryTriggers::Ignore,
                    nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxCast, SkipsTheIgnoredBodyAndSeesTurnedBoxes) {
    PhysicsScene scene;
    auto& mover = scene.box("mover", {0, 0, 2}, glm::vec3(1), 1.0f);
    mover.getComponent<engine::RigidBody>()->setKinematic(true);
    // A 1 m box turned 45 degrees about y, its corner towards the sweep, 4 m away.
    auto& diamond = scene.box("diamond", {0, 0, 4.5f + std::sqrt(0.5f)});
    // The half diagonal of a 1 m square is √0.5, about 0.707, so the corner is at z = 4.5. Without
    // the turn the face would be at about 4.707 and the sweep would run 4.207, outside the
    // tolerance below.
    diamond.transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    const glm::quat none(1, 0, 0, 0);
    auto blocked = scene.physics.boxCast({0, 0, 0}, glm::vec3(0.5f), none, {0, 0, 1}, 10);
    ASSERT_TRUE(blocked.has_value());
    EXPECT_EQ(blocked->gameObject->name(), "mover");
    // The mover's near face is at 1.5, less the 0.5 of the swept box.
    EXPECT_NEAR(blocked->distance, 1.0f, 0.02f);
    // The same sweep with the mover's body passed as the one to ignore now reaches the diamond
    // behind it.
    auto hit = scene.physics.boxCast({0, 0, 0}, glm::vec3(0.5f), none, {0, 0, 1}, 10, PhysicsWorld::kAllLayers,
                                     QueryTriggers::Ignore, mover.getComponent<engine::RigidBody>());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "diamond");
    EXPECT_NEAR(hit->distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit->point.z, 4.5f, 0.02f);
}

}  // namespace
