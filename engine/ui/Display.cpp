#include "engine/ui/Display.h"

#include "engine/runtime/Engine.h"

namespace engine {

Display::Display(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), render_(std::move(backend)), ui_(render_) {
    // The UI reads input before the frame's update; the renderer draws after it.
    engine_.addModule(ui_);
    engine_.addModule(render_);
}

Display::~Display() {
    engine_.removeModule(render_);
    engine_.removeModule(ui_);
}

}  // namespace engine
