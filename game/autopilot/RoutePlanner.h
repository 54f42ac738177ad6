#pragma once
// Finds a way across a level seen from above: a grid of square cells over a
// rectangle of the x-z plane, each cell open or blocked (the caller decides
// how: the autopilot asks physics whether a hull fits there), then the
// cheapest 8-way path between two cells that keeps off blocked cells,
// straightened into as few legs as the open cells allow. Metres throughout.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

class RoutePlanner {
public:
    // Whether the hull fits at this point of the plane.
    using OpenTest = std::function<bool(glm::vec2 point)>;

    // Cells of `cell` metres (0.5 or more) covering [min, max]; at most
    // kMaxCells cells: a larger area gets coarser cells.
    static constexpr int kMaxCells = 90000;
    RoutePlanner(glm::vec2 min, glm::vec2 max, float cell);

    // Asks `open` once per cell centre.
    void survey(const OpenTest& open);
    // Marks a cell by hand (tests, and points the survey cannot judge).
    void setOpen(glm::vec2 point, bool open);
    bool isOpen(glm::vec2 point) const;

    // Corner points from `from` to `to`, `to` last, `from` left out. A blocked
    // start or end is moved to the nearest open cell first. Empty when no
    // open way joins them.
    std::vector<glm::vec2> plan(glm::vec2 from, glm::vec2 to) const;

    float cellSize() const { return cell_; }

private:
    int index(int x, int z) const { return z * width_ + x; }
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
    glm::ivec2 cellOf(glm::vec2 point) const;
    glm::vec2 centre(glm::ivec2 c) const;
    int nearestOpen(glm::ivec2 c) const;
    // Every cell the straight segment between two cells crosses is open.
    bool clearLine(glm::ivec2 a, glm::ivec2 b) const;

    glm::vec2 min_;
    float cell_;
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> open_;
    // Cost added for each blocked cell among a cell's 8 neighbours, so a path
    // keeps a cell's width off walls where the water allows.
    std::vector<unsigned char> nearWall_;
};
