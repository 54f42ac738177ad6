#pragma once
// Something that draws on the screen overlay after the cameras: the UI's
// canvases and legacy pictures, and the immediate-mode GUI, whose pass the
// renderer runs between beginGuiPass and endGuiPass; then drawOnTop.

namespace engine {

class Component;
class OverlayBuilder;

class OverlayProvider {
public:
    virtual ~OverlayProvider() = default;
    // After the cameras, before the GUI pass.
    virtual void drawOverlay(OverlayBuilder& overlay) = 0;
    virtual void beginGuiPass(OverlayBuilder&) {}
    // Before each component's onGUI.
    virtual void beforeGuiCall(Component&) {}
    virtual void endGuiPass() {}
    // After the GUI pass, on top of everything else: what must cover the
    // whole game, such as a full-screen ad.
    virtual void drawOnTop(OverlayBuilder&) {}
};

}  // namespace engine
