#pragma once
// Merges several meshes, each placed by its own matrix, into one mesh with a
// single sub-mesh, so a group of static props costs one draw call per
// material. Normals follow each matrix (through its inverse transpose) and a
// mirroring matrix has its triangles turned around so they keep facing out.

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};  // the mesh's space to the combined mesh's space
    // The sub-mesh to take; -1 takes all of them.
    int subMesh = -1;
};

class MeshCombiner {
public:
    // Entries without a mesh are skipped. Vertex colours are kept when any
    // source has them (white for those that do not).
    static std::shared_ptr<Mesh> combine(const std::vector<CombineInstance>& instances, std::string name = "Combined mesh");
};

}  // namespace engine
