#pragma once
// The --stats report: after each frame it takes the renderer's counts, and
// once a second (of the clock the run uses) prints a line with the draw calls
// and triangles of the last frame and the frame rate; at the end, a summary
// of draw calls per frame.

#include <cstdio>

#include "engine/render/RenderFrame.h"

namespace app {

class FrameStats {
public:
    explicit FrameStats(std::FILE* out) : out_(out) {}
    // `seconds`: the run's clock at the end of the frame.
    void frame(const engine::RenderStats& stats, double seconds);
    void summary() const;

private:
    std::FILE* out_;
    long frames_ = 0;
    long drawCallTotal_ = 0;
    int drawCallMin_ = 0;
    int drawCallMax_ = 0;
    double lastReport_ = 0.0;
    long framesAtReport_ = 0;
};

}  // namespace app
