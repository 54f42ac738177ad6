/*
 * Adds each frame's draw calls to running totals, prints a line when a second of the run's clock
 * has passed and a summary at the end, and measures the frame rate between lines on a separate
 * wall clock.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>

namespace app {

FrameStats::FrameStats(std::FILE* out, std::function<double()> wallSeconds)
    : out_(out), wallSeconds_(std::move(wallSeconds)) {
    if (!wallSeconds_)
        wallSeconds_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    wallAtReport_ = wallSeconds_();
}

void FrameStats::frame(const engine::RenderStats& s, double seconds) {
    ++frames_;
    drawCallTotal_ += s.drawCalls;
    // The first frame sets the minimum; starting from the field's 0, it would never rise above 0.
    drawCallMin_ = frames_ == 1 ? s.drawCalls : std::min(drawCallMin_, s.drawCalls);
    drawCallMax_ = std::max(drawCallMax_, s.drawCalls);
    // The first frame reports at once, whatever the clock says.
    if (seconds - lastReport_ < 1.0 && frames_ > 1) return;
    const double wall = wallSeconds_();
    const double span = wall - wallAtReport_;
    // 120 frames since the last line over 2 wall seconds give 60.0; a zero span gives 0 instead of
    // a division by zero.
    const double fps = span > 0 ? static_cast<double>(frames_ - framesAtReport_) / span : 0.0;
    std::fprintf(out_,
                 "stats: frame %ld: %d draw calls (%d meshes, %d overlay), %ld triangles, %d cameras (%d into textures), "
                 "%d culled, %.1f frames/s\n",
                 frames_, s.drawCalls, s.meshDraws, s.overlayDraws, s.triangles, s.cameras, s.targetPasses, s.culled, fps);
    std::fflush(out_);
    lastReport_ = seconds;
    wallAtReport_ = wall;
    framesAtReport_ = frames_;
}

void FrameStats::summary() const {
    if (frames_ == 0) return;
    std::fprintf(out_, "stats: %ld frames; draw calls per frame: min %d, mean %.1f, max %d\n", frames_, drawCallMin_,
                 static_cast<double>(drawCallTotal_) / static_cast<double>(frames_), drawCallMax_);
    std::fflush(out_);
}

}  // namespace app
