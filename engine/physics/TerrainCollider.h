#pragma once
// Static terrain from a grid of heights. The grid spans size.x by size.z
// metres from the object's origin along +x and +z; heights are metres above
// the object's origin, row by row (heights[row * columns + column], columns
// along x, rows along z). At least 2 × 2 samples are needed. A terrain under
// a RigidBody is not supported and is ignored with an error.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
public:
    // False, with an error logged, when the sizes do not fit the samples.
    bool setHeights(int columns, int rows, std::vector<float> heights, const glm::vec2& size);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    glm::vec2 size() const { return size_; }
    const std::vector<float>& heights() const { return heights_; }
    // The height of the surface below a local (x, z) point, between the samples
    // as the collision surface has it; 0 outside the grid or without data.
    float heightAt(float x, float z) const;

    ColliderShape shape() const override;

private:
    int columns_ = 0;
    int rows_ = 0;
    glm::vec2 size_{0.0f};
    std::vector<float> heights_;
};

}  // namespace engine
