#pragma once
// How the navigation mesh is baked: the size of the agents it is made for and
// the resolution of the voxel grid it is built from. Metres and degrees.

namespace engine {

struct NavMeshSettings {
    float agentRadius = 0.5f;    // the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;    // headroom an agent needs
    float maxClimb = 0.4f;       // the highest step an agent walks up
    float maxSlope = 45.0f;      // steeper surfaces are not walkable, degrees
    float cellSize = 0.25f;      // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.2f;     // vertical voxel size
    // A level wider than this many cells is baked with larger cells, so that
    // a big level still bakes quickly; the mesh is then a little coarser.
    int maxCellsAcross = 1024;
    // Grids of up to this many cells get the finest polygons; larger ones are
    // partitioned more quickly and coarsely.
    int watershedCells = 512 * 512;
    // Clean-up of the voxel grid before the mesh is made; all on by default.
    // Off, a level baked from its physics colliders keeps what the colliders
    // give: e.g. low steps onto walkable tops and ledges stay as they are.
    bool filterLowObstacles = true;  // walkable again above a step no higher than maxClimb
    bool filterLedges = true;        // not walkable at a drop deeper than maxClimb
    bool filterLowHeight = true;     // not walkable under less than agentHeight of headroom
    // The widest agent a crowd takes, for its neighbour queries.
    float maxAgentRadius = 4.0f;
};

}  // namespace engine
