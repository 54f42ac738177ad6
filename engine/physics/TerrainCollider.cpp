/*
 * Holds a grid of terrain heights, hands it to the physics side as a height field and answers
 * height queries from the same samples. Nothing is stored until setHeights accepts a grid; a
 * rejected one leaves the previous terrain in place.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool TerrainCollider::setHeights(int columns, int rows, std::vector<float> heights, const glm::vec2& size) {
    // Both counts are checked before the casts, so a negative one never turns into a huge size_t.
    // The negated comparisons also reject NaN sizes.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows) ||
        !(size.x > 0.0f) || !(size.y > 0.0f)) {
        Log::error("TerrainCollider on '" + gameObject().name() + "': " + std::to_string(heights.size()) +
                   " heights do not make a grid of " + std::to_string(columns) + " by " + std::to_string(rows) +
                   " samples (at least 2 by 2) over a positive size");
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    size_ = size;
    heights_ = std::move(heights);
    shapeChanged();
    return true;
}

float TerrainCollider::heightAt(float x, float z) const {
    if (heights_.empty()) return 0.0f;
    float gx = x / size_.x * static_cast<float>(columns_ - 1);
    float gz = z / size_.y * static_cast<float>(rows_ - 1);
    if (gx < 0.0f || gz < 0.0f || gx > static_cast<float>(columns_ - 1) || gz > static_cast<float>(rows_ - 1))
        return 0.0f;
    // The clamp lets the far edge use the last cell. With 3 columns over 10 m, x = 10 gives gx =
    // 2, so c is 1 and u is 1, and no sample past the row is read.
    int c = std::min(static_cast<int>(gx), columns_ - 2);
    int r = std::min(static_cast<int>(gz), rows_ - 2);
    float u = gx - static_cast<float>(c);
    float v = gz - static_cast<float>(r);
    auto h = [&](int dc, int dr) { return heights_[static_cast<size_t>((r + dr) * columns_ + c + dc)]; };
    // Each cell is split along its diagonal from (c, r) to (c + 1, r + 1),
    // the same way the collision surface splits it.
    if (v >= u) return h(0, 0) + (h(1, 1) - h(0, 1)) * u + (h(0, 1) - h(0, 0)) * v;
    return h(0, 0) + (h(1, 0) - h(0, 0)) * u + (h(1, 1) - h(1, 0)) * v;
}

ColliderShape TerrainCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::HeightField;
    s.columns = columns_;
    s.rows = rows_;
    s.size = size_;
    // Points at the member rather than a copy, so the shape must not outlive this collider.
    s.heights = &heights_;
    return s;
}

}  // namespace engine
