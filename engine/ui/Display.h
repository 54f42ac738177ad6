#pragma once
// Everything that makes an engine visible, in one piece: the render system
// with a backend (the GL one in the window, the headless one in tests and
// headless runs) and the UI system, both added to the engine. It may end
// before or after the Engine it serves: its modules leave the engine as they go.
//
//   engine::Engine engine;
//   engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());

#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Engine;

class Display {
public:
    Display(Engine& engine, std::unique_ptr<RenderBackend> backend);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    RenderSystem& render() { return render_; }
    UiSystem& ui() { return ui_; }
    // Short notices drawn over everything, the canvases included.
    ScreenNotice& notice() { return notice_; }

private:
    RenderSystem render_;
    UiSystem ui_;
    ScreenNotice notice_;  // after the UI, so it draws on top
};

}  // namespace engine
