// Baking and crowd steering over Recast, Detour and DetourCrowd.
//
// The bake gathers the triangles of every enabled NavMeshSource in world
// space, marks those of walkable sources that are flat enough as walkable and
// everything else as solid, voxelises them and builds one Detour tile (the
// levels are small enough for one; a wide level is voxelised more coarsely to
// keep the bake quick). Agents are DetourCrowd agents; each frame the world
// moves the agents the game placed, steps the crowd, and writes the crowd's
// positions back into the objects.

#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/private/NavigationNative.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// An agent this near its destination has arrived (metres); the crowd slows
// agents down over the last two radii, so they would otherwise creep on.
constexpr float kArrivalDistance = 0.05f;
// Half sizes of the boxes searched for the nearest mesh point, each wider
// than the one before; deep ones reach a boat well under the surface.
constexpr float kSearch[NavigationWorld::Impl::kSearchCount][3] = {
    {1, 2, 1}, {4, 8, 4}, {16, 32, 16}, {64, 128, 64}};

// Recast reports build problems through its context; they go to our log.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    // Only errors are passed on; Recast's warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) Log::error("Navigation mesh bake: " + std::string(message, static_cast<size_t>(length)));
    }
};

glm::vec3 fromDetour(const float* p) { return {p[0], p[1], p[2]}; }

// Turns the shorter way round, by at most maxStep degrees. From 350 to 10: -340 + 540 = 200, less
// 180 gives +20, so it turns up through 360 and not back through 340 degrees. The sum must not be
// negative, as fmod keeps the sign, so target may lie at most 540 below current.
float moveTowardsAngle(float current, float target, float maxStep) {
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    if (std::abs(delta) <= maxStep) return target;
    return current + (delta > 0.0f ? maxStep : -maxStep);
}

}  // namespace

// ---------------------------------------------------------------------------
// The navigation world's internals

NavigationWorld::Impl::~Impl() {
    // The components may outlive this world, so their pointers into it are cleared before the
    // records go. The crowd and the query both point into the mesh, which is therefore freed last.
    for (auto& a : agents) {
        a->owner->native_ = nullptr;
        a->owner->world_ = nullptr;
    }
    agents.clear();
    crowd.reset();
    query.reset();
    mesh.reset();
}

// Tries the small box first and a wider one only when nothing was found, so a point near the mesh
// costs little and a far one still gets an answer. widestSearch is the index of the last box
// tried. On false, onMesh is unchanged.
bool NavigationWorld::Impl::project(const glm::vec3& point, int widestSearch, dtPolyRef& ref,
                                    glm::vec3& onMesh) const {
    if (!query) return false;
    for (int i = 0; i <= widestSearch && i < kSearchCount; ++i) {
        float nearest[3];
        ref = 0;
        // Detour reports success even when the box holds no polygon; ref is then 0, so both have
        // to be checked.
        if (dtStatusSucceed(query->findNearestPoly(&point.x, kSearch[i], &filter, &ref, nearest)) && ref) {
            onMesh = fromDetour(nearest);
            return true;
        }
    }
    return false;
}

dtCrowdAgentParams NavigationWorld::Impl::paramsFor(AgentNative& a) const {
    const NavMeshAgent& agent = *a.owner;
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = agent.speed();
    // The ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and walls
    // and shortcuts its path up to 15 m ahead.
    p.collisionQueryRange = agent.radius() * 12.0f;
    p.pathOptimizationRange = agent.radius() * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 is the avoidance set that rebuildCrowd tunes; another number here would use Detour's
    // defaults.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    // The records are held by pointer, so this address stays good when the agents list grows.
    p.userData = &a;
    return p;
}

// Makes an empty crowd on the current mesh and places all agents in it again. A Detour crowd
// cannot grow, in number or in radius, so place and agentParamsChanged come here when it is too
// small. Every index is set to -1 first, because the old slots mean nothing in the new crowd.
// Without a mesh there is no crowd, and the agents wait in the list.
void NavigationWorld::Impl::rebuildCrowd(int capacity, float radius) {
    for (auto& a : agents) a->index = -1;
    crowd.reset();
    if (!mesh) return;
    crowd.reset(dtAllocCrowd());
    crowdCapacity = capacity;
    crowdRadius = radius;
    if (!crowd || !crowd->init(capacity, radius, mesh.get())) {
        Log::error("The navigation crowd could not be made for " + std::to_string(capacity) + " agents");
        crowd.reset();
        return;
    }
    // Medium-quality avoidance: enough samples to steer around each other
    // smoothly without costing much for a few dozen agents.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    // Changes only the sampling and keeps Detour's other defaults: each pass tries 5 directions on
    // 2 rings, and 2 passes narrow in on the best velocity.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    // place can itself rebuild the crowd, for a wider agent or a full crowd. That inner call
    // places everyone, and this loop then passes over the agents that already have an index.
    for (auto& a : agents) place(*a);
}

// Gives the agent a slot in the crowd at the mesh point nearest its object, and moves the object
// there. Does nothing without a crowd or when the agent already has a slot, so calling it again is
// harmless.
void NavigationWorld::Impl::place(AgentNative& a) {
    if (!crowd || a.index >= 0) return;
    NavMeshAgent& agent = *a.owner;
    if (agent.radius() > crowdRadius) {
        rebuildCrowd(crowdCapacity, agent.radius());  // places this agent too
        return;
    }
    Transform& t = agent.transform();
    // baseOffset is the height of the object's origin above the mesh. An object at y = 3 with an
    // offset of 1 is looked up at y = 2, and the offset is added again when the object is moved.
    const glm::vec3 origin = t.position() - glm::vec3(0.0f, agent.baseOffset(), 0.0f);
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!project(origin, kPlacementSearch, ref, onMesh)) {
        if (!a.warnedOffMesh)
            Log::warning("NavMeshAgent on '" + agent.gameObject().name() +
                         "' is not near the navigation mesh and stays where it is");
        a.warnedOffMesh = true;
        // With the stamp noted, update tries this agent again only after its object has changed.
        // The warning comes once, until the agent has been placed.
        a.stamp = t.changeStamp();
        return;
    }
    const dtCrowdAgentParams params = paramsFor(a);
    int index = crowd->addAgent(&onMesh.x, &params);
    // addAgent gives -1 when all slots are taken; a crowd of 64 is then made again for 128.
    if (index < 0) {
        rebuildCrowd(crowdCapacity * 2, crowdRadius);  // places this agent too
        return;
    }
    a.index = index;
    a.warnedOffMesh = false;
    t.setPosition(onMesh + glm::vec3(0.0f, agent.baseOffset(), 0.0f));
    // Taken after setPosition, or update would see this move as one made by the game and place the
    // agent again.
    a.stamp = t.changeStamp();
    // The destination is kept in the record and not in the crowd, so it survives a rebuild, a new
    // bake or a move by the game.
    if (a.hasTarget) requestTarget(a);
}

// Leaves target and hasTarget alone, so that a later place can set the agent off again.
void NavigationWorld::Impl::unplace(AgentNative& a) {
    if (crowd && a.index >= 0) crowd->removeAgent(a.index);
    a.index = -1;
    a.moving = false;
}

// Sends the agent towards the mesh point nearest a.target, searched in all the boxes. True means
// that the crowd took the request; the path itself is found during later crowd updates and can
// still fail, which update looks for. If no mesh is near the target, the agent drops the path it
// had.
bool NavigationWorld::Impl::requestTarget(AgentNative& a) {
    if (!crowd || a.index < 0) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!project(a.target, kSearchCount - 1, ref, onMesh)) {
        crowd->resetMoveTarget(a.index);
        a.moving = false;
        return false;
    }
    a.projected = onMesh;
    a.moving = crowd->requestMoveTarget(a.index, ref, &onMesh.x);
    return a.moving;
}

float NavigationWorld::Impl::remainingDistance(const AgentNative& a) const {
    if (!crowd || a.index < 0 || !a.moving) return 0.0f;
    const dtCrowdAgent* ca = crowd->getAgent(a.index);
    glm::vec3 at = fromDetour(ca->npos);
    // Until the path is ready there are no corners to measure, so the straight line to the
    // projected destination stands in.
    if (ca->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(at, a.projected);
    float d = 0.0f;
    // Adds up the legs from corner to corner: 3 m to the first corner and 4 m on to the second
    // make 7.
    for (int i = 0; i < ca->ncorners; ++i) {
        const glm::vec3 corner = fromDetour(&ca->cornerVerts[i * 3]);
        d += glm::distance(at, corner);
        at = corner;
    }
    // The corners cover the next stretch only; the rest is at least the
    // straight line to the end of the path.
    if (ca->ncorners == 0 || !(ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += glm::distance(at, fromDetour(ca->corridor.getTarget()));
    return d;
}

// The list owns the record and the component only points to it. With no mesh baked yet, place does
// nothing and the agent gets its slot from the rebuildCrowd at the end of a bake.
void NavigationWorld::Impl::addAgent(NavMeshAgent& agent) {
    auto record = std::make_unique<AgentNative>();
    record->owner = &agent;
    agent.native_ = record.get();
    agents.push_back(std::move(record));
    place(*agent.native_);
}

void NavigationWorld::Impl::removeAgent(NavMeshAgent& agent) {
    AgentNative* a = agent.native_;
    if (!a) return;
    // The slot must be given back while the record still knows its index. Erasing the record frees
    // it, so the component's pointer is cleared before that too.
    unplace(*a);
    agent.native_ = nullptr;
    agent.world_ = nullptr;
    auto it = std::find_if(agents.begin(), agents.end(), [&](const auto& p) { return p.get() == a; });
    if (it != agents.end()) agents.erase(it);
}

void NavigationWorld::Impl::agentParamsChanged(AgentNative& a) {
    if (!crowd || a.index < 0) return;
    // An agent too wide for the crowd needs a new one; any other change is made in place, and the
    // agent keeps its slot and its path.
    if (a.owner->radius() > crowdRadius) {
        rebuildCrowd(crowdCapacity, a.owner->radius());
        return;
    }
    const dtCrowdAgentParams params = paramsFor(a);
    crowd->updateAgentParameters(a.index, &params);
}

// Drops the mesh and all that points into it, but not the agents: they stay listed without a slot
// until the next bake places them.
void NavigationWorld::Impl::clear() {
    for (auto& a : agents) a->index = -1;
    crowd.reset();
    query.reset();
    mesh.reset();
    polygons = 0;
}

// Runs in three stages: triangles gathered from the sources and marked walkable or solid, Recast's
// steps from voxels to polygons, then a Detour mesh that replaces the old one. areas holds one
// entry per triangle, in the order of indices.
bool NavigationWorld::Impl::bake(World& world) {
    std::vector<glm::vec3> points;
    std::vector<uint32_t> indices;
    std::vector<unsigned char> areas;
    // The upward part of a unit normal on the steepest walkable slope: 0.707 for 45 degrees. The
    // clamp keeps it above 0, since at 0 vertical walls would pass as walkable.
    const float minUp = std::cos(glm::radians(std::clamp(settings.maxSlope, 0.0f, 89.9f)));
    bool anyWalkable = false;
    for (NavMeshSource* source : world.findObjectsOfType<NavMeshSource>()) {
        if (!source->isActiveAndEnabled()) continue;
        const size_t first = indices.size();
        source->appendTriangles(points, indices);
        for (size_t i = first; i + 2 < indices.size(); i += 3) {
            unsigned char area = RC_NULL_AREA;
            if (source->kind() == NavMeshSource::Kind::Walkable) {
                // Either winding: only the top of a solid column is ever
                // walked on, so a face turned down does no harm.
                const glm::vec3 n = glm::cross(points[indices[i + 1]] - points[indices[i]],
                                               points[indices[i + 2]] - points[indices[i]]);
                const float length = glm::length(n);
                // Comparing with minUp * length saves normalising n. At a limit of 45 degrees a
                // slope of 60 has 0.5 against 0.707 and becomes solid. A triangle without area has
                // length 0 and is never walkable.
                if (length > 0.0f && std::abs(n.y) >= minUp * length) area = RC_WALKABLE_AREA;
            }
            anyWalkable = anyWalkable || area == RC_WALKABLE_AREA;
            areas.push_back(area);
        }
    }
    if (!anyWalkable) {
        clear();
        Log::debug("No navigation mesh: nothing walkable in the scene");
        return false;
    }

    std::vector<float> verts;
    verts.reserve(points.size() * 3);
    for (const glm::vec3& p : points) verts.insert(verts.end(), {p.x, p.y, p.z});
    std::vector<int> tris(indices.begin(), indices.end());
    const int vertCount = static_cast<int>(points.size());
    const int triCount = static_cast<int>(areas.size());

    rcConfig cfg{};
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // The bounds of a single flat surface have no height; this adds room above the highest point.
    cfg.bmax[1] += settings.agentHeight;
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // With the default settings, a level 200 m wide keeps cells of 0.25 m, 800 across, while one
    // of 1000 m gets cells of about 0.98 m, 1024 across. The lower limit of 16 keeps a setting of
    // 0 from dividing by zero.
    cfg.cs = std::max(settings.cellSize, extent / static_cast<float>(std::max(settings.maxCellsAcross, 16)));
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // From metres to whole cells, rounded to the strict side: headroom and radius up, climb down.
    // By default that is 10 cells of headroom, 2 of climb and 2 of radius; with cells of 0.98 m
    // the radius becomes 1 cell, so the mesh keeps further from walls than asked.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: at 0.25 m, isolated patches under 2 by 2 m are dropped and regions under 5
    // by 5 m are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildContext ctx;
    // Owns Recast's intermediate results, so that each early return below frees them. The Detour
    // data is built from pointers into them, so they must live until dtCreateNavMeshData has run.
    struct Parts {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* compact = rcAllocCompactHeightfield();
        rcContourSet* contours = rcAllocContourSet();
        rcPolyMesh* polys = rcAllocPolyMesh();
        rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
        ~Parts() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(compact);
            rcFreeContourSet(contours);
            rcFreePolyMesh(polys);
            rcFreePolyMeshDetail(detail);
        }
    } parts;
    auto fail = [&](const char* stage) {
        Log::error(std::string("The navigation mesh could not be baked: ") + stage + " failed");
        return false;
    };
    if (!parts.solid || !parts.compact || !parts.contours || !parts.polys || !parts.detail) return fail("allocation");
    if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the voxel grid");
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *parts.solid,
                              cfg.walkableClimb))
        return fail("voxelising");
    // The order matters: the first filter makes spans walkable again and the other two take
    // walkable away, so what the first restores is still checked for drops and headroom.
    if (settings.filterLowObstacles) rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    if (settings.filterLedges) rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    if (settings.filterLowHeight) rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact))
        return fail("the compact grid");
    // Shrinks the walkable area by the agent's radius. From here on the mesh is for the centre of
    // an agent, and paths can run along its very edge.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact)) return fail("keeping clear of walls");
    // Watershed regions make the best polygons but cost the most; a large
    // level is cut into monotone regions, several times quicker, with longer
    // polygons that paths straighten out all the same.
    if (static_cast<long>(cfg.width) * cfg.height <= static_cast<long>(settings.watershedCells)) {
        // The watershed grows regions from the distance field, so that has to be built first; the
        // monotone split below does without it. A grid of exactly 512 by 512 still comes here by
        // default.
        if (!rcBuildDistanceField(&ctx, *parts.compact)) return fail("the distance field");
        if (!rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    } else if (!rcBuildRegionsMonotone(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("regions");
    }
    if (!rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours))
        return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *parts.detail))
        return fail("the height detail");
    // A surface voxelises to the top of the cell above it, and Recast lifts
    // its height detail by one more cell; lowered by those, the mesh lies on
    // the surfaces (exactly for a surface on a cell boundary, else less than a
    // cell below), so that agents sit on the water and not above it.
    rcPolyMesh& pm = *parts.polys;
    pm.bmin[1] -= cfg.ch;
    pm.bmax[1] -= cfg.ch;
    // Detail vertices are in world units and need both cells taken off themselves; polygon
    // vertices count cells from bmin and move with it. With cells 0.2 high, a surface at 0 on a
    // cell boundary voxelises to 0.2, gets detail at 0.4, and comes back to 0.
    for (int i = 0; i < parts.detail->nverts; ++i) parts.detail->verts[i * 3 + 1] -= 2.0f * cfg.ch;
    // Walkable triangles can still leave no polygons: a strip narrower than two agent radii is
    // eroded from both sides until nothing remains.
    if (pm.npolys == 0) {
        clear();
        Log::warning("The navigation mesh is empty: the walkable surfaces are too small or too cramped for agents");
        return false;
    }
    // A Detour filter lets a polygon through only if it shares a flag with the filter, so polygons
    // with 0 are left out of searches and paths.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the Detour data (too many vertices?)");

    decltype(mesh) newMesh(dtAllocNavMesh(), &dtFreeNavMesh);
    // Once init succeeds the mesh owns data and frees it with the tile; until then it is ours,
    // hence the dtFree on failure.
    if (!newMesh || dtStatusFailed(newMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("loading the mesh");
    }
    decltype(query) newQuery(dtAllocNavMeshQuery(), &dtFreeNavMeshQuery);
    // 4096 is the number of nodes one search may visit; a longer search ends with a partial path.
    if (!newQuery || dtStatusFailed(newQuery->init(newMesh.get(), 4096))) return fail("the path query");

    // The old crowd and query point into the old mesh, so they go before it does. Moving newMesh
    // keeps its address, so the new query stays valid.
    for (auto& a : agents) a->index = -1;
    crowd.reset();
    query = std::move(newQuery);
    mesh = std::move(newMesh);
    polygons = static_cast<size_t>(pm.npolys);
    Log::debug("Navigation mesh baked: " + std::to_string(pm.npolys) + " polygons from " + std::to_string(triCount) +
               " triangles over " + std::to_string(cfg.width) + " by " + std::to_string(cfg.height) + " cells");
    // Room for twice the present agents, at least 64, so that a few more can join without a
    // rebuild: 40 agents give 80 slots. This call also places the agents and asks for their paths
    // again.
    rebuildCrowd(std::max<int>(64, static_cast<int>(agents.size()) * 2),
                 std::max(settings.maxAgentRadius, settings.agentRadius));
    return true;
}

// One frame in a fixed order: agents whose objects the game changed are placed again, the crowd is
// stepped, and the results go back to the objects. The test on seconds also turns away zero,
// negative and NaN steps.
void NavigationWorld::Impl::update(float seconds) {
    if (!crowd || !(seconds > 0.0f)) return;
    for (auto& ap : agents) {
        AgentNative& a = *ap;
        Transform& t = a.owner->transform();
        // The stamp was noted after the world's own last write, so a different one means that
        // something else changed the transform.
        if (t.changeStamp() == a.stamp) continue;
        // The game placed the object: the agent goes on from there.
        unplace(a);
        place(a);
    }
    crowd->update(seconds, nullptr);
    for (auto& ap : agents) {
        AgentNative& a = *ap;
        if (a.index < 0) continue;
        NavMeshAgent& agent = *a.owner;
        const dtCrowdAgent* ca = crowd->getAgent(a.index);
        if (a.moving) {
            // The request was accepted earlier but no path came of it; the agent stops counting as
            // moving.
            if (ca->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                a.moving = false;
            } else if (ca->targetState == DT_CROWDAGENT_TARGET_VALID &&
                       remainingDistance(a) <= std::max(agent.stoppingDistance(), kArrivalDistance)) {
                crowd->resetMoveTarget(a.index);
                a.moving = false;
            }
        }
        Transform& t = agent.transform();
        // An agent at rest leaves its object untouched, so that nothing that
        // watches the object's changes (its colliders) has work to do.
        const glm::vec3 placed = fromDetour(ca->npos) + glm::vec3(0.0f, agent.baseOffset(), 0.0f);
        if (placed != t.position()) t.setPosition(placed);
        const glm::vec3 v = fromDetour(ca->vel);
        // Compares squares: below 0.01 m/s across the ground the direction is mostly noise, and
        // the object keeps its rotation.
        if (agent.updateRotation() && v.x * v.x + v.z * v.z > 1e-4f) {
            // Heading 0 looks along +z and 90 along +x, hence x before z in atan2.
            const float heading = glm::degrees(std::atan2(v.x, v.z));
            // With an angular speed of 120 degrees a second, a step of 0.05 s turns the object by
            // 6 degrees at most. Pitch and roll are set to 0 below.
            const float yaw = moveTowardsAngle(t.eulerAngles().y, heading, agent.angularSpeed() * seconds);
            t.setRotation(Transform::fromEuler({0.0f, yaw, 0.0f}));
        }
        // Must stay after both writes above, or the next frame would take them for a move by the
        // game.
        a.stamp = t.changeStamp();
    }
}

// ---------------------------------------------------------------------------
// The module

NavigationWorld::NavigationWorld(NavMeshSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

// Detaches while impl_ still exists, since the engine's callbacks use it. Freeing it then clears
// the pointers of the agents left.
NavigationWorld::~NavigationWorld() {
    detachFromEngine();
    impl_.reset();
}

const NavMeshSettings& NavigationWorld::settings() const { return impl_->settings; }
void NavigationWorld::setSettings(const NavMeshSettings& settings) { impl_->settings = settings; }

bool NavigationWorld::bake(World& world) {
    // Set whatever the result, so that sceneLoaded does not repeat a bake that found nothing.
    bakedSinceUnload_ = true;
    return impl_->bake(world);
}
void NavigationWorld::clear() { impl_->clear(); }
bool NavigationWorld::isBaked() const { return impl_->mesh != nullptr; }
size_t NavigationWorld::polygonCount() const { return impl_->polygons; }
size_t NavigationWorld::agentCount() const { return impl_->agents.size(); }

std::optional<glm::vec3> NavigationWorld::samplePosition(const glm::vec3& point, float maxDistance) const {
    // Written so that a NaN distance is refused as well as a negative one.
    if (!impl_->query || !(maxDistance >= 0.0f)) return std::nullopt;
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, half, &impl_->filter, &ref, nearest)) || !ref)
        return std::nullopt;
    const glm::vec3 found = fromDetour(nearest);
    // The search box reaches further at its corners than along its axes: with maxDistance 2, a
    // point 2 m off in both x and z is 2.83 m away and does not count.
    if (glm::distance(found, point) > maxDistance) return std::nullopt;
    return found;
}

// Finds the chain of polygons between the two projected ends, then pulls a straight line through
// it to get the corners. Returns an empty list when either end has no mesh near it.
std::vector<glm::vec3> NavigationWorld::calculatePath(const glm::vec3& from, const glm::vec3& to) const {
    std::vector<glm::vec3> corners;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!impl_->project(from, Impl::kSearchCount - 1, startRef, start) ||
        !impl_->project(to, Impl::kSearchCount - 1, endRef, end))
        return corners;
    constexpr int kMaxPolys = 512;
    dtPolyRef path[kMaxPolys];
    int pathCount = 0;
    // A chain longer than 512 polygons is cut there and treated like any partial path: the end
    // point moves onto its last polygon.
    impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, path, &pathCount, kMaxPolys);
    if (pathCount == 0) return corners;
    // A partial path ends on the reachable polygon nearest the target.
    if (path[pathCount - 1] != endRef)
        impl_->query->closestPointOnPoly(path[pathCount - 1], &end.x, &end.x, nullptr);
    float straight[kMaxPolys * 3];
    int straightCount = 0;
    impl_->query->findStraightPath(&start.x, &end.x, path, pathCount, straight, nullptr, nullptr, &straightCount,
                                   kMaxPolys);
    for (int i = 0; i < straightCount; ++i) corners.push_back(fromDetour(&straight[i * 3]));
    return corners;
}

void NavigationWorld::update(float seconds) { impl_->update(seconds); }

void NavigationWorld::afterInput(Engine& engine) { impl_->update(engine.time().deltaTime()); }

// Forgets bakes made for the old scene. One made between here and sceneLoaded belongs to the new
// scene and is kept.
void NavigationWorld::sceneUnloading(Engine&) { bakedSinceUnload_ = false; }

void NavigationWorld::sceneLoaded(Engine& engine) {
    // Calls the inner bake, which leaves the flag alone; only a bake asked for through the public
    // method counts as the builder's own.
    if (!bakedSinceUnload_) impl_->bake(engine.world());
    bakedSinceUnload_ = false;
}

}  // namespace engine
