#pragma once
// Path finding, as an engine module: bakes a navigation mesh from the
// NavMeshSource components of the scene and moves the NavMeshAgents over it
// as a crowd. Create one and add it to the engine:
//
//     engine::NavigationWorld navigation;
//     engine.addModule(navigation);
//
// It bakes when a scene has loaded (and when bake() is called), and updates
// the agents once a frame, after input and before update, by the frame's
// scaled time (so they stand still while the game is paused). Agents join the
// navigation module of the current engine when they are enabled.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshSettings.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

class NavMeshAgent;
class World;

class NavigationWorld : public EngineModule {
public:
    explicit NavigationWorld(NavMeshSettings settings = {});
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static constexpr const char* kModuleName = "navigation (NavigationWorld)";

    const NavMeshSettings& settings() const;
    // Takes effect at the next bake.
    void setSettings(const NavMeshSettings& settings);

    // Builds the mesh from the enabled sources on active objects of `world`;
    // false, and no mesh, when nothing walkable is there or the build fails
    // (logged). Agents are placed on the new mesh and keep their destinations.
    bool bake(World& world);
    void clear();
    bool isBaked() const;
    size_t polygonCount() const;

    // The nearest point on the mesh within maxDistance metres of `point`.
    std::optional<glm::vec3> samplePosition(const glm::vec3& point, float maxDistance) const;
    // The corners of the shortest path over the mesh, from the mesh point
    // nearest `from` to the one nearest `to` (or as near as the mesh allows);
    // empty without a mesh.
    std::vector<glm::vec3> calculatePath(const glm::vec3& from, const glm::vec3& to) const;

    // Moves the agents by `seconds`; the engine calls it each frame.
    void update(float seconds);
    size_t agentCount() const;

    void afterInput(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;
    // Bakes the new scene, unless its builder already baked it (to check
    // where its agents stand).
    void sceneLoaded(Engine& engine) override;

    struct Impl;

private:
    friend class NavMeshAgent;

    std::unique_ptr<Impl> impl_;
    bool bakedSinceUnload_ = false;
};

}  // namespace engine
