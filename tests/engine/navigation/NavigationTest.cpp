/*
 * Drives NavigationWorld and NavMeshAgent through a real engine: source boxes are placed, a bake
 * turns them into a mesh, and agents move over it as frames tick. NavScene holds the engine, the
 * navigation module and the helpers for these steps. The agent tests mostly add the agent, bake,
 * give a destination, and then measure position, speed or heading after simulated time. Mesh
 * positions are compared with tolerances, because the mesh is built from voxels and only
 * approximates the boxes. The last test leaves baking to scene loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Engine.h"

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSource;

namespace {

// An engine at 60 frames a second with a navigation world and shape helpers.
struct NavScene {
    engine::Engine engine;
    engine::NavigationWorld navigation;

    NavScene() { engine.addModule(navigation); }

    // `size` is the full extent around `centre`, not half of it: a floor 20 m wide at the origin
    // ends at x = 10.
    GameObject& source(NavMeshSource::Kind kind, const glm::vec3& centre, const glm::vec3& size) {
        GameObject& o = engine.world().createObject(kind == NavMeshSource::Kind::Walkable ? "floor" : "rock");
        o.transform().setPosition(centre);
        o.addComponent<NavMeshSource>(kind, size);
        return o;
    }
    // Walkable ground whose top is at `height`.
    GameObject& ground(float width, float depth, float height = 0.0f, const glm::vec3& centre = glm::vec3(0.0f)) {
        // The slab is 1 m thick, so its centre goes half a metre below the top: a height of 29
        // puts it at y = 28.5. A nonzero y in `centre` would raise the top as well.
        return source(NavMeshSource::Kind::Walkable, centre + glm::vec3(0, height - 0.5f, 0), {width, 1, depth});
    }
    NavMeshAgent& agent(const glm::vec3& position) {
        GameObject& o = engine.world().createObject("ship");
        o.transform().setPosition(position);
        return o.addComponent<NavMeshAgent>();
    }
    bool bake() { return navigation.bake(engine.world()); }
    // Runs frames until the agent has no path left or `seconds` have passed,
    // calling `each` after every frame; returns the seconds it took.
    double runUntilArrived(NavMeshAgent& agent, double seconds, const std::function<void()>& each = {}) {
        const double start = engine.time().time();
        // The budget assumes 60 frames a second, so 30 seconds allows 1800 frames. A pending path
        // keeps the loop going, since a destination just given may not have its path yet. The loop
        // also ends quietly when the budget runs out, so callers check where the agent ended up or
        // how long it took.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            engine.tick();
            if (each) each();
            if (!agent.hasPath() && !agent.pathPending()) break;
        }
        return engine.time().time() - start;
    }
};

// Leaves height out, because an agent's y follows the mesh surface and its base offset, not the y
// of the destination.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST(Navigation, BakesTheWalkableGroundAndFindsPointsOnIt) {
    NavScene scene;
    EXPECT_FALSE(scene.bake());  // nothing walkable yet
    scene.ground(20, 20);
    ASSERT_TRUE(scene.bake());
    EXPECT_GT(scene.navigation.polygonCount(), 0u);

    // The query point floats 1.5 m above the floor, inside the 2 m search. The nearest mesh point
    // is straight below, so x and z must come back almost unchanged while y only has to be near
    // the voxelised surface.
    auto above = scene.navigation.samplePosition({3, 1.5f, -4}, 2.0f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->x, 3.0f, 1e-3f);
    EXPECT_NEAR(above->y, 0.0f, 0.2f);
    EXPECT_NEAR(above->z, -4.0f, 1e-3f);
    EXPECT_FALSE(scene.navigation.samplePosition({40, 0, 0}, 5.0f).has_value());
    // The mesh keeps an agent's radius (0.5 m) from the edge.
    auto edge = scene.navigation.samplePosition({9.9f, 0, 0}, 2.0f);
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(edge->x, 9.5f, 0.3f);
}

TEST(Navigation, ObstaclesAndSteepSurfacesAreNotWalkable) {
    NavScene scene;
    scene.ground(20, 20);
    scene.source(NavMeshSource::Kind::Obstacle, {0, 1, 0}, {4, 2, 4});
    // A walkable ramp too steep to walk up, standing on the ground.
    GameObject& ramp = scene.source(NavMeshSource::Kind::Walkable, {6, 1, 6}, {2, 0.2f, 4});
    ramp.transform().setEulerAngles({60, 0, 0});
    ASSERT_TRUE(scene.bake());
    // The box fills y = 0 to 2, so this probe sits on its top and its 1 m reach can't touch the
    // ground. Finding nothing shows that the top of an obstacle is not taken for a floor.
    EXPECT_FALSE(scene.navigation.samplePosition({0, 2, 0}, 1.0f).has_value());
    // This probe reaches down to y = 2 at the lowest, so the flat ground at 0 can't answer in
    // place of the ramp.
    EXPECT_FALSE(scene.navigation.samplePosition({6, 2.5f, 6}, 0.5f).has_value());
    auto beside = scene.navigation.samplePosition({3.5f, 0, 0}, 1.0f);
    ASSERT_TRUE(beside.has_value());
    EXPECT_NEAR(beside->y, 0.0f, 0.2f);
}

TEST(Navigation, LedgeFilterCanBeTurnedOffForMeshesBakedFromColliders) {
    // A 10 m platform standing alone: every edge is a drop. The ledge filter
    // takes one more cell off its edges than keeping an agent's radius does.
    auto edgeX = [](bool filterLedges) {
        // Each call bakes a scene of its own, so the filter is the only thing that differs between
        // the two results.
        NavScene scene;
        engine::NavMeshSettings settings;
        settings.filterLedges = filterLedges;
        scene.navigation.setSettings(settings);
        scene.ground(10, 10, 3.0f);
        EXPECT_TRUE(scene.bake());
        auto edge = scene.navigation.samplePosition({4.9f, 3, 0}, 2.0f);
        EXPECT_TRUE(edge.has_value());
        return edge ? edge->x : 0.0f;
    };
    const float filtered = edgeX(true);
    const float unfiltered = edgeX(false);
    // The platform ends at x = 5 and the 0.5 m radius leaves 4.5. With cells of about 0.25 m, a
    // gap above 0.15 m shows that the filter took its extra cell and still leaves room for
    // rounding.
    EXPECT_NEAR(unfiltered, 4.5f, 0.15f);
    EXPECT_GT(unfiltered - filtered, 0.15f);
}

TEST(Navigation, AgentGoesAroundAnObstacleToItsDestination) {
    NavScene scene;
    scene.ground(40, 40);
    // A wall across the straight way, open beyond x = ±15.
    scene.source(NavMeshSource::Kind::Obstacle, {0, 1.5f, 0}, {30, 3, 2});
    NavMeshAgent& ship = scene.agent({0, 0, -10});
    ASSERT_TRUE(scene.bake());

    const std::vector<glm::vec3> path = scene.navigation.calculatePath({0, 0, -10}, {0, 0, 10});
    // The way around has at least a start, two corners at the wall's end and a finish. Each
    // slanted half is at least about sqrt(15.5² + 9²) = 17.9 m, so the whole must be longer than
    // 35.8 m; the stretch past the wall's end adds the rest.
    ASSERT_GE(path.size(), 4u);
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    EXPECT_GT(length, 2.0f * std::sqrt(15.5f * 15.5f + 9.0f * 9.0f));

    ASSERT_TRUE(ship.setDestination({0, 0, 10}));
    // The ship's centre keeps about its radius (0.5 m) from the wall: the mesh
    // is eroded by the radius, then its outline simplified by up to 1.3 voxels.
    float closestToTheWall = 100.0f;
    float travelled = 0.0f;
    glm::vec3 last = ship.transform().position();
    scene.runUntilArrived(ship, 40.0, [&] {
        const glm::vec3 p = ship.transform().position();
        // Distance from the ship's centre to the wall's outline seen from above: each axis counts
        // only what lies beyond the half extents 15 and 1. At x = 16, z = 3 that is dx = 1 and dz
        // = 2, so about 2.24 m. Inside the wall it is 0.
        const float dx = std::max(std::abs(p.x) - 15.0f, 0.0f), dz = std::max(std::abs(p.z) - 1.0f, 0.0f);
        closestToTheWall = std::min(closestToTheWall, std::sqrt(dx * dx + dz * dz));
        travelled += glm::distance(p, last);
        last = p;
    });
    EXPECT_GT(closestToTheWall, 0.5f - 1.3f * 0.25f);
    EXPECT_LT(horizontalDistance(ship.transform().position(), {0, 0, 10}), 0.1f);
    // Steering may round the corners a little, hence 95 percent of the planned length. Going
    // straight through the wall would take only 20 m.
    EXPECT_GT(travelled, 0.95f * length);
    EXPECT_FALSE(ship.hasPath());
}

struct OffMeshCase {
    const char* name;
    glm::vec3 destination;
    glm::vec3 expectedStop;
};

class DestinationsOffTheMesh : public ::testing::TestWithParam<OffMeshCase> {};

// The sea surface at height 29, 40 by 40 m, and a separate islet east of it.
TEST_P(DestinationsOffTheMesh, AreTakenToTheNearestReachablePoint) {
    NavScene scene;
    scene.ground(40, 40, 29.0f);
    scene.ground(6, 6, 29.0f, {35, 0, 0});
    NavMeshAgent& ship = scene.agent({0, 29, -10});
    ASSERT_TRUE(scene.bake());
    EXPECT_TRUE(ship.setDestination(GetParam().destination));
    scene.runUntilArrived(ship, 30.0);
    const glm::vec3 p = ship.transform().position();
    EXPECT_NEAR(p.x, GetParam().expectedStop.x, 0.3f);
    EXPECT_NEAR(p.y, GetParam().expectedStop.y, 0.2f);
    EXPECT_NEAR(p.z, GetParam().expectedStop.z, 0.3f);
}

// The shore is at x = 20 and the radius takes off 0.5 m, hence 19.5. The islet spans x = 32 to 38,
// so its destination is on walkable ground, but nothing bridges the 12 m gap and the ship stops at
// the same shore point. The submarine case keeps x and z and only rises from 10 to 29. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Navigation, DestinationsOffTheMesh,
                         ::testing::Values(OffMeshCase{"SubmarineUnderTheSurface", {5, 10, 5}, {5, 29, 5}},
                                           OffMeshCase{"PastTheShore", {60, 29, 0}, {19.5f, 29, 0}},
                                           OffMeshCase{"OnAnIsletWithNoWayThere", {35, 29, 0}, {19.5f, 29, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Navigation, AgentKeepsItsSpeedAndStopsShortOfItsDestination) {
    NavScene scene;
    scene.ground(40, 40);
    NavMeshAgent& ship = scene.agent({-10, 0, 0});
    ship.setSpeed(2.0f);
    // At 50 m/s² the ship reaches 2 m/s in about 0.04 s, so speeding up hardly adds to the travel
    // time checked below.
    ship.setAcceleration(50.0f);
    ship.setStoppingDistance(3.0f);
    ASSERT_TRUE(scene.bake());
    ASSERT_TRUE(ship.setDestination({10, 0, 0}));
    float fastest = 0.0f;
    const double took = scene.runUntilArrived(ship, 30.0, [&] { fastest = std::max(fastest, glm::length(ship.velocity())); });
    EXPECT_NEAR(fastest, 2.0f, 0.05f);
    // 17 m at 2 m/s, with a little slowing down at the end.
    EXPECT_NEAR(took, 8.5, 0.6);
    // Another second after arrival shows that the ship stays at x = 7, the destination less the 3
    // m stopping distance, and doesn't creep on.
    scene.engine.runFor(1.0);
    EXPECT_NEAR(ship.transform().position().x, 7.0f, 0.3f);
    EXPECT_EQ(ship.remainingDistance(), 0.0f);
}

TEST(Navigation, AgentTurnsToFaceWhereItGoesAtItsAngularSpeed) {
    NavScene scene;
    scene.ground(40, 40);
    NavMeshAgent& ship = scene.agent({0, 0, 0});
    NavMeshAgent& barge = scene.agent({0, 0, 5});
    // The barge is the control: it gets the same kind of destination with rotation turned off, so
    // it must still face +z at the end.
    barge.setUpdateRotation(false);
    ship.setAngularSpeed(90.0f);
    ASSERT_TRUE(scene.bake());
    ship.setDestination({15, 0, 0});  // a quarter turn to the right of +z
    barge.setDestination({15, 0, 5});
    scene.engine.runFor(0.5);
    const float halfway = ship.transform().eulerAngles().y;
    EXPECT_GT(halfway, 30.0f);
    EXPECT_LT(halfway, 50.0f);  // at most 45 degrees in half a second
    // Two seconds in all, twice what a quarter turn takes at 90 degrees a second, so the turn must
    // be complete by now.
    scene.engine.runFor(1.5);
    EXPECT_NEAR(glm::dot(ship.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(barge.transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-6f);
}

TEST(Navigation, DisabledAgentStopsWhereItIsAndGoesOnWhenEnabledAgain) {
    NavScene scene;
    scene.ground(40, 40);
    NavMeshAgent& ship = scene.agent({-10, 0, 0});
    ASSERT_TRUE(scene.bake());
    ship.setDestination({10, 0, 0});
    scene.engine.runFor(1.0);
    ship.setEnabled(false);
    const glm::vec3 stopped = ship.transform().position();
    // More than 2 m covered in the first second proves the ship was under way, so standing still
    // afterwards is the work of setEnabled.
    EXPECT_GT(stopped.x, -8.0f);
    scene.engine.runFor(1.0);
    EXPECT_EQ(ship.transform().position(), stopped);
    EXPECT_FALSE(ship.isOnNavMesh());
    EXPECT_FALSE(ship.setDestination({10, 0, 0}));

    ship.setEnabled(true);
    EXPECT_TRUE(ship.isOnNavMesh());
    EXPECT_LT(glm::distance(ship.transform().position(), stopped), 0.05f);
    // The destination is given again after enabling, so the test doesn't rely on the earlier one
    // surviving.
    ASSERT_TRUE(ship.setDestination({10, 0, 0}));
    scene.runUntilArrived(ship, 20.0);
    EXPECT_LT(horizontalDistance(ship.transform().position(), {10, 0, 0}), 0.1f);
}

TEST(Navigation, PlacingTheObjectMovesTheAgentAndPausingStopsIt) {
    NavScene scene;
    scene.ground(40, 40);
    NavMeshAgent& ship = scene.agent({-10, 0, 0});
    ship.setBaseOffset(1.0f);
    ASSERT_TRUE(scene.bake());
    // No frame has run yet, so the bake itself put the agent on the mesh. The ground is at 0 and
    // the base offset lifts the object to about 1, which is why the new position further down uses
    // y = 1.
    EXPECT_NEAR(ship.transform().position().y, 1.0f, 0.2f);
    ship.setDestination({10, 0, 10});
    scene.engine.runFor(0.5);
    // Moving the transform in the middle of a path has to carry the agent along on the next tick,
    // not be overwritten with the agent's old position.
    ship.transform().setPosition({5, 1, -15});
    scene.engine.tick();
    EXPECT_LT(horizontalDistance(ship.transform().position(), {5, 0, -15}), 0.2f);

    scene.engine.time().setTimeScale(0.0f);
    const glm::vec3 paused = ship.transform().position();
    scene.engine.runFor(1.0);
    EXPECT_EQ(ship.transform().position(), paused);
    scene.engine.time().setTimeScale(1.0f);
    // No new destination is given: the one set before the move and the pause must still be in
    // force.
    scene.runUntilArrived(ship, 30.0);
    EXPECT_LT(horizontalDistance(ship.transform().position(), {10, 0, 10}), 0.1f);
}

TEST(Navigation, BakesWhenASceneLoadsAndPlacesItsAgents) {
    NavScene scene;
    scene.engine.registerScene("Harbour", [](engine::Engine& e) {
        auto& sea = e.world().createObject("sea");
        sea.transform().setPosition({0, -0.5f, 0});
        sea.addComponent<NavMeshSource>(NavMeshSource::Kind::Walkable, glm::vec3(60, 1, 60));
        // Ten ships to a row, 5 m apart: the integer division i / 10 picks the row, so ship 0
        // stands at x = -25, z = -20 and ship 69 at x = 20, z = 10, all within the 60 m sea.
        for (int i = 0; i < 70; ++i) {  // more than the crowd holds at first
            auto& ship = e.world().createObject("ship");
            ship.transform().setPosition({-25.0f + 5.0f * static_cast<float>(i % 10), 0, -20.0f + 5.0f * static_cast<float>(i / 10)});
            ship.addComponent<NavMeshAgent>();
        }
    });
    scene.engine.registerScene("Menu", [](engine::Engine&) {});
    ASSERT_TRUE(scene.engine.loadSceneNow("Harbour"));
    // Nothing here called bake, so a baked mesh at this point means that loading the scene
    // triggered it.
    EXPECT_TRUE(scene.navigation.isBaked());
    auto ships = scene.engine.world().findObjectsOfType<NavMeshAgent>();
    ASSERT_EQ(ships.size(), 70u);
    for (NavMeshAgent* ship : ships) EXPECT_TRUE(ship->isOnNavMesh());
    EXPECT_TRUE(ships.back()->setDestination({20, 0, 25}));
    scene.runUntilArrived(*ships.back(), 20.0);
    EXPECT_LT(horizontalDistance(ships.back()->transform().position(), {20, 0, 25}), 0.5f);

    // Menu has no sources or agents, so loading it must leave nothing of the harbour's mesh or
    // crowd behind.
    ASSERT_TRUE(scene.engine.loadSceneNow("Menu"));
    EXPECT_FALSE(scene.navigation.isBaked());
    EXPECT_EQ(scene.navigation.agentCount(), 0u);
}

}  // namespace
