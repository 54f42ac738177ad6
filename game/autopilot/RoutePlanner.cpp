/*
 * Turns points of the plane into cells of a grid stored row by row and searches it with A*. survey
 * fills open_ first and then counts walls into nearWall_, which both the search and the
 * straightening read, so a plan reflects the wall counts of the last survey. plan moves both ends
 * to open cells, searches, follows the came links back from the goal and then drops the cells that
 * a clear straight line makes needless.
 */
#include "game/autopilot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

RoutePlanner::RoutePlanner(glm::vec2 min, glm::vec2 max, float cell) : min_(min), cell_(std::max(cell, 0.5f)) {
    // An empty or inverted rectangle still yields one cell each way, so cellOf has a valid range
    // to clamp to.
    const glm::vec2 size = glm::max(max - min, glm::vec2(cell_));
    // Too many cells for the area: grow them until the grid fits the budget.
    while (std::ceil(size.x / cell_) * std::ceil(size.y / cell_) > kMaxCells) cell_ *= 1.25f;
    // For 1000 by 1000 m at 2 m the loop passes 250000 cells, 160000 at 2.5 m and 102400 at 3.125
    // m, and stops at 3.90625 m with 256 by 256, or 65536.
    width_ = static_cast<int>(std::ceil(size.x / cell_));
    height_ = static_cast<int>(std::ceil(size.y / cell_));
    open_.assign(static_cast<size_t>(width_ * height_), 1);
    nearWall_.assign(open_.size(), 0);
}

glm::ivec2 RoutePlanner::cellOf(glm::vec2 point) const {
    // A point outside the rectangle lands in the nearest border cell, so the index built from the
    // result stays in range.
    const glm::vec2 f = (point - min_) / cell_;
    return {std::clamp(static_cast<int>(std::floor(f.x)), 0, width_ - 1),
            std::clamp(static_cast<int>(std::floor(f.y)), 0, height_ - 1)};
}

glm::vec2 RoutePlanner::centre(glm::ivec2 c) const { return min_ + (glm::vec2(c) + 0.5f) * cell_; }

void RoutePlanner::survey(const OpenTest& open) {
    for (int z = 0; z < height_; ++z)
        for (int x = 0; x < width_; ++x) open_[static_cast<size_t>(index(x, z))] = open(centre({x, z})) ? 1 : 0;
    // Needs the first pass finished, because it also reads neighbours that come later in the grid.
    for (int z = 0; z < height_; ++z)
        for (int x = 0; x < width_; ++x) {
            int walls = 0;
            // The loop includes the cell itself, so a blocked cell counts as one of its own walls;
            // the edge of the grid does not count as a wall.
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inside(x + dx, z + dz) && !open_[static_cast<size_t>(index(x + dx, z + dz))]) ++walls;
            nearWall_[static_cast<size_t>(index(x, z))] = static_cast<unsigned char>(walls);
        }
}

void RoutePlanner::setOpen(glm::vec2 point, bool open) {
    const glm::ivec2 c = cellOf(point);
    open_[static_cast<size_t>(index(c.x, c.y))] = open ? 1 : 0;
}

bool RoutePlanner::isOpen(glm::vec2 point) const {
    const glm::ivec2 c = cellOf(point);
    return open_[static_cast<size_t>(index(c.x, c.y))] != 0;
}

int RoutePlanner::nearestOpen(glm::ivec2 c) const {
    if (open_[static_cast<size_t>(index(c.x, c.y))]) return index(c.x, c.y);
    const int reach = std::max(width_, height_);
    // Searches square rings outwards. The first ring that holds an open cell wins, and the squared
    // distance chooses only within that ring.
    for (int r = 1; r < reach; ++r) {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != r || !inside(c.x + dx, c.y + dz)) continue;
                if (!open_[static_cast<size_t>(index(c.x + dx, c.y + dz))]) continue;
                const float d = static_cast<float>(dx * dx + dz * dz);
                if (d < bestDistance) bestDistance = d, best = index(c.x + dx, c.y + dz);
            }
        if (best >= 0) return best;
    }
    return -1;
}

bool RoutePlanner::clearLine(glm::ivec2 a, glm::ivec2 b) const {
    // Samples at a quarter cell, so a diagonal cannot slip between two blocked corners.
    const glm::vec2 from = glm::vec2(a) + 0.5f;
    const glm::vec2 to = glm::vec2(b) + 0.5f;
    // Cells 3 apart in x and 4 in z are 5 cells apart, giving 20 steps and 21 samples. The minimum
    // of 1 avoids dividing by zero when both cells are the same.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) * 4.0f)));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        const int x = static_cast<int>(std::floor(p.x));
        const int z = static_cast<int>(std::floor(p.y));
        if (!inside(x, z) || !open_[static_cast<size_t>(index(x, z))]) return false;
        // Keep the straightened leg off the walls the path itself kept off.
        if (nearWall_[static_cast<size_t>(index(x, z))] > 0 && i > 0 && i < steps) return false;
    }
    return true;
}

std::vector<glm::vec2> RoutePlanner::plan(glm::vec2 from, glm::vec2 to) const {
    const int start = nearestOpen(cellOf(from));
    const int goal = nearestOpen(cellOf(to));
    // nearestOpen gives -1 only when the whole grid is blocked.
    if (start < 0 || goal < 0) return {};
    const size_t n = open_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> came(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> frontier;
    const glm::ivec2 goalCell{goal % width_, goal / width_};
    // The straight distance in cells never exceeds the real cost, as walls only add to it, so the
    // search may stop once the goal comes off the queue.
    auto guess = [&](int i) {
        const glm::vec2 d = glm::vec2(i % width_ - goalCell.x, i / width_ - goalCell.y);
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    cost[static_cast<size_t>(start)] = 0.0f;
    frontier.push({guess(start), start});
    while (!frontier.empty()) {
        const auto [priority, at] = frontier.top();
        frontier.pop();
        if (at == goal) break;
        const int x = at % width_, z = at / width_;
        // Entries are not removed when a cheaper way to their cell is found, so the outdated ones
        // are skipped here; the margin absorbs float rounding.
        if (priority - guess(at) > cost[static_cast<size_t>(at)] + 1e-3f) continue;  // a stale entry
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !inside(x + dx, z + dz)) continue;
                const int next = index(x + dx, z + dz);
                if (!open_[static_cast<size_t>(next)]) continue;
                // No corner cutting between two blocked cells.
                if (dx != 0 && dz != 0 &&
                    (!open_[static_cast<size_t>(index(x + dx, z))] || !open_[static_cast<size_t>(index(x, z + dz))]))
                    continue;
                const float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
                // A diagonal step into a cell with two blocked neighbours costs 1.414 + 1.2 =
                // 2.614.
                const float c = cost[static_cast<size_t>(at)] + step + 0.6f * nearWall_[static_cast<size_t>(next)];
                if (c < cost[static_cast<size_t>(next)]) {
                    cost[static_cast<size_t>(next)] = c;
                    came[static_cast<size_t>(next)] = at;
                    frontier.push({c + guess(next), next});
                }
            }
    }
    // The start has no predecessor, so a goal equal to the start must not count as unreachable.
    if (came[static_cast<size_t>(goal)] < 0 && goal != start) return {};

    std::vector<glm::ivec2> cells;
    for (int at = goal; at >= 0; at = came[static_cast<size_t>(at)]) cells.push_back({at % width_, at / width_});
    std::reverse(cells.begin(), cells.end());

    // Straighten: from each corner, go to the farthest cell still in plain sight.
    std::vector<glm::vec2> corners;
    size_t anchor = 0;
    while (anchor + 1 < cells.size()) {
        // The next cell is taken without a test because the search already joined the two; this
        // guarantees progress beside walls, where clearLine refuses.
        size_t far = anchor + 1;
        for (size_t j = cells.size() - 1; j > anchor + 1; --j)
            if (clearLine(cells[anchor], cells[j])) {
                far = j;
                break;
            }
        corners.push_back(centre(cells[far]));
        anchor = far;
    }
    // The last corner is a cell centre and becomes the exact point only if that point lies in the
    // goal cell. With start and goal in one cell there are no legs, and the point itself is the
    // route.
    if (corners.empty() || cellOf(to) == cells.back()) {
        if (!corners.empty()) corners.back() = to;
        else corners.push_back(to);
    }
    return corners;
}
