// Every level's intended way, from the spawn through its "Route1", "Route2"...
// markers to the goal, is open water for a submarine: a sphere the size of
// a hull, moved along it a metre at a time, touches no wall, pillar, reef,
// rock or tower and enters no mine field. Ships and gates are left out (ships
// move; gates open when the boat comes near). Every level lays its way out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/blocks/MineField.h"
#include "content/levels/LevelScenes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/RouteMarkers.h"
#include "game/core/SceneNames.h"
#include "game/enemies/GateOpen.h"
#include "game/enemies/targetScript.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

constexpr float kHullRadius = 2.0f;  // metres: half the beam of the widest boat, with a little room
constexpr float kStep = 1.0f;        // metres between the spheres

bool underTagged(const engine::GameObject& object, std::string_view tag) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().tag() == tag) return true;
    return false;
}

// What a sphere at `centre` runs into, or "" when the water is open.
std::string obstacleAt(engine::PhysicsWorld& physics, glm::vec3 centre) {
    for (engine::Collider* c : physics.overlapSphere(centre, kHullRadius, engine::PhysicsWorld::kDefaultRaycastLayers,
                                                     engine::QueryTriggers::Collide)) {
        engine::GameObject& object = c->gameObject();
        if (object.getComponentInParent<content::MineField>()) return object.name() + " (a mine field)";
        if (c->isTrigger()) continue;
        if (object.getComponentInParent<GateOpen>()) continue;
        if (underTagged(object, SceneNames::Tag::Player) || underTagged(object, SceneNames::Tag::Enemy)) continue;
        return object.name();
    }
    return "";
}

TEST(LevelRoutes, EveryLevelsRouteIsOpenWaterFromTheSpawnToTheGoal) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        OpenedLevel level(n);
        engine::Engine& engine = level.engine;
        engine::PhysicsWorld& physics = level.physics;
        engine.tick();

        std::vector<glm::vec3> way;
        auto players = engine.world().findAllWithTag(SceneNames::Tag::Player);
        ASSERT_FALSE(players.empty());
        way.push_back(players.front()->transform().position());
        for (engine::GameObject* marker : RouteMarkers::inOrder(engine.world()))
            way.push_back(marker->transform().position());
        ASSERT_GT(way.size(), 1u) << "no Route1 marker: the level's way is not laid out";
        auto goals = engine.world().findObjectsOfType<targetScript>();
        ASSERT_EQ(goals.size(), 1u) << "one goal";
        way.push_back(goals.front()->gameObject().transform().position());

        physics.buildPending();
        for (size_t leg = 1; leg < way.size(); ++leg) {
            const glm::vec3 from = way[leg - 1], to = way[leg];
            const float length = glm::length(to - from);
            // The first sphere of the way sits on the boat's own spawn, the
            // last in the goal ring: both are clear by their own checks.
            for (float d = leg == 1 ? kHullRadius : 0.0f; d <= length; d += kStep) {
                const glm::vec3 at = from + (to - from) * (d / std::max(length, 1e-3f));
                const std::string hit = obstacleAt(physics, at);
                if (!hit.empty()) {
                    ADD_FAILURE() << "leg " << leg << " of " << way.size() - 1 << " meets '" << hit << "' at ("
                                  << at.x << ", " << at.y << ", " << at.z << ")";
                    break;
                }
            }
        }
    }
}

}  // namespace
