#pragma once
// Private to the navigation module: the Recast/Detour objects behind the
// navigation world and its agents. Only the module's own sources include it
// (Detour's headers are on no other target's path, and
// scripts/check-layers.sh names any other includer).

#include <memory>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>

#include "engine/navigation/NavigationWorld.h"

namespace engine {

class NavMeshAgent;

struct AgentNative {
    NavMeshAgent* owner = nullptr;
    int index = -1;             // slot in the crowd, -1 while not on a mesh
    bool hasTarget = false;     // a destination was asked for
    glm::vec3 target{0.0f};     // as asked
    glm::vec3 projected{0.0f};  // as found on the mesh
    bool moving = false;        // the crowd has a move request for it
    uint32_t stamp = 0;         // transform change stamp when we last placed the object
    bool warnedOffMesh = false;
};

struct NavigationWorld::Impl {
    explicit Impl(NavMeshSettings s) : settings(s) {}
    ~Impl();

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void agentParamsChanged(AgentNative& agent);
    bool requestTarget(AgentNative& agent);
    float remainingDistance(const AgentNative& agent) const;

    bool bake(World& world);
    void clear();
    // The nearest mesh point, searching ever wider boxes up to `widestSearch` of kSearch.
    bool project(const glm::vec3& point, int widestSearch, dtPolyRef& ref, glm::vec3& onMesh) const;
    void place(AgentNative& agent);
    void unplace(AgentNative& agent);
    void rebuildCrowd(int capacity, float radius);
    dtCrowdAgentParams paramsFor(AgentNative& agent) const;
    void update(float seconds);

    static constexpr int kSearchCount = 4;
    static constexpr int kPlacementSearch = 1;  // agents are placed from at most a few metres away

    NavMeshSettings settings;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh{nullptr, &dtFreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, &dtFreeNavMeshQuery};
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd{nullptr, &dtFreeCrowd};
    dtQueryFilter filter;
    int crowdCapacity = 0;
    float crowdRadius = 0.0f;
    size_t polygons = 0;
    std::vector<std::unique_ptr<AgentNative>> agents;
};

}  // namespace engine
