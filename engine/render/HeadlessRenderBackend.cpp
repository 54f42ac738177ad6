/*
 * Counts each submitted frame and keeps the latest one's statistics.
 */
#include "engine/render/HeadlessRenderBackend.h"

namespace engine {

void HeadlessRenderBackend::submit(const RenderFrame& frame) {
    ++frames_;
    last_ = frame.stats();
}

}  // namespace engine
