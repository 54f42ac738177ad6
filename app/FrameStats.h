#pragma once
// The --stats report: after each frame it takes the renderer's counts, and
// once a second (of the clock the run uses) prints a line with the draw calls
// and triangles of the last frame and the frame rate; at the end, a summary
// of draw calls per frame. The frame rate is always frames per second of real
// time: with --fixed-dt the run's clock says nothing about how fast it goes.

#include <cstdio>
#include <functional>

#include "engine/render/RenderFrame.h"

namespace app {

class FrameStats {
public:
    // `wallSeconds`: real time in seconds, the steady clock unless a test gives its own.
    explicit FrameStats(std::FILE* out, std::function<double()> wallSeconds = {});
    // `seconds`: the run's clock at the end of the frame.
    void frame(const engine::RenderStats& stats, double seconds);
    void summary() const;

private:
    std::FILE* out_;
    std::function<double()> wallSeconds_;
    double wallAtReport_ = 0.0;
    long frames_ = 0;
    long drawCallTotal_ = 0;
    int drawCallMin_ = 0;
    int drawCallMax_ = 0;
    double lastReport_ = 0.0;
    long framesAtReport_ = 0;
};

}  // namespace app
