#include "engine/ui/Display.h"

#include "engine/runtime/Engine.h"

namespace engine {

Display::Display(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : render_(std::move(backend)), ui_(render_), notice_(render_) {
    // The UI reads input before the frame's update; the renderer draws after it.
    engine.addModule(ui_);
    engine.addModule(render_);
}

}  // namespace engine
