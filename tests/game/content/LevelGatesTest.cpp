// In every level with gates, a hull sailed along the level's route markers
// opens each gate as it comes near and passes it on its way to the goal: the
// gates stand on the way, their reach leaves them time to swing, and their
// leaves swing clear of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/blocks/Gate.h"
#include "content/levels/LevelScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/RouteMarkers.h"
#include "game/core/SceneNames.h"
#include "game/enemies/targetScript.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

TEST(LevelGates, AHullSailingTheRouteOpensEveryGateAndReachesTheGoal) {
    int levelsWithGates = 0;
    for (int n = 1; n <= content::kShippedLevelCount; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        OpenedLevel level(n);
        engine::Engine& engine = level.engine;
        engine.tick();

        engine::World& world = engine.world();
        const auto gates = world.findObjectsOfType<content::Gate>();
        if (gates.empty()) continue;
        ++levelsWithGates;
        std::vector<glm::vec3> way;
        for (engine::GameObject* marker : RouteMarkers::inOrder(world)) way.push_back(marker->transform().position());
        ASSERT_GE(way.size(), 2u) << "a level with gates lays out its route";
        auto goals = world.findObjectsOfType<targetScript>();
        ASSERT_EQ(goals.size(), 1u);
        way.push_back(goals.front()->gameObject().transform().position());

        // A hull of the submarine's beam, tagged as the player, steered from
        // marker to marker at a cruising 6 m/s; the level's own boat stays at the spawn.
        engine::GameObject& hull = world.createObject("RouteHull");
        hull.setTag(SceneNames::Tag::Player);
        hull.transform().setPosition(way.front());
        hull.addComponent<engine::SphereCollider>(1.8f);
        auto& body = hull.addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        size_t next = 1;
        engine.runFor(100.0, [&] {
            if (next >= way.size()) return;
            const glm::vec3 at = hull.transform().position();
            if (glm::length(way[next] - at) < 3.0f) ++next;
            if (next >= way.size()) {
                body.setVelocity(glm::vec3(0.0f));
                return;
            }
            body.setVelocity(glm::normalize(way[next] - at) * 6.0f);
        });
        EXPECT_EQ(next, way.size()) << "stopped short of marker " << next << " at (" << hull.transform().position().x
                                    << ", " << hull.transform().position().z << ")";
        for (const content::Gate* gate : gates) {
            engine::Transform* leaves = gate->gameObject().transform().find(content::Gate::kGatesName);
            ASSERT_NE(leaves, nullptr);
            EXPECT_TRUE(leaves->gameObject().getComponent<engine::Animator>()->enabled())
                << gate->gameObject().name() << " opened";
        }
    }
    EXPECT_GE(levelsWithGates, 1);
}

}  // namespace
