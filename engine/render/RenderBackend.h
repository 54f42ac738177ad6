#pragma once
// Draws finished frames somewhere: the GL backend into the window, the
// headless backend nowhere (it only counts). The renderer builds each frame
// the same way for both.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void submit(const RenderFrame& frame) = 0;
    // The pixels of the last submitted frame, RGBA rows from the top; false
    // when this backend keeps no pixels.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba;
        (void)width;
        (void)height;
        return false;
    }
    // Memory is short: free what can be made again from the frame's own data
    // (see EngineModule::releaseCaches). Says what went, or nothing.
    virtual std::string releaseCaches() { return {}; }
};

}  // namespace engine
