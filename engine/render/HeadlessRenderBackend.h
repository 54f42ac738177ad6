#pragma once
// The backend of headless runs and tests: it draws nothing and counts the
// frames it was given; the frame itself stays readable in RenderSystem.

#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "headless"; }
    void submit(const RenderFrame& frame) override;
    long framesSubmitted() const { return frames_; }
    const RenderStats& lastStats() const { return last_; }

private:
    long frames_ = 0;
    RenderStats last_;
};

}  // namespace engine
