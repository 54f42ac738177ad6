#pragma once
// The engine module of the UI. Once a frame, when the frame is drawn, it
// lays out every canvas; after input it turns touches and the mouse into
// pointer events on the widgets, against the layout the player saw (laid out
// again first only when the screen changed size, a scene was loaded, or no
// frame was drawn since the last input). A press goes to the topmost element
// under it that takes the pointer (a picture with raycastTarget set blocks
// what lies below even when nothing handles it); drags, the release and the
// click go to the component that took the press.
// Touches are used when there are any; the mouse counts only while no finger
// is down. After the pointer, the arrow and confirm keys move and press the
// keyboard focus (FocusNavigator). When the frame is drawn it adds the legacy
// screen pictures, then the canvases in sort order and the focus frame, to
// the overlay, and runs the immediate-mode GUI pass.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/render/OverlayProvider.h"
#include "engine/runtime/EngineModule.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class Graphic;
class Input;
class RenderSystem;
class Transform;

class UiSystem : public EngineModule, public OverlayProvider {
public:
    static constexpr int kMousePointer = -1;

    explicit UiSystem(RenderSystem& render);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static constexpr const char* kModuleName = "user interface (UiSystem)";

    // Lays out every canvas and brings widget visuals up to date.
    void layout();
    // Layout passes run so far: one a frame while the screen keeps its size.
    uint64_t layoutPasses() const { return layoutPasses_; }
    // Elements under a screen point (pixels from the bottom-left) that take
    // the pointer, topmost first.
    std::vector<Graphic*> raycastAll(glm::vec2 point) const;
    Graphic* raycast(glm::vec2 point) const;
    bool isPointerOverUi(glm::vec2 point) const { return raycast(point) != nullptr; }
    // The component a press at this point would go to, or null.
    Component* handlerAt(glm::vec2 point) const;
    // The keyboard and gamepad focus over the widgets.
    FocusNavigator& focus() { return focus_; }
    const FocusNavigator& focus() const { return focus_; }
    // Presses in progress (fingers or the mouse held on a widget).
    int activePresses() const { return static_cast<int>(presses_.size()); }

    void afterInput(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;
    // Lays out every text of the new scene's canvases, hidden pages too, so
    // the glyph atlases they need are planned and their letters known before
    // play rather than when a page first shows.
    void sceneLoaded(Engine& engine) override;
    void drawOverlay(OverlayBuilder& overlay) override;
    void beginGuiPass(OverlayBuilder& overlay) override;
    void beforeGuiCall(Component& component) override;
    void endGuiPass() override;
    // What follows an AboveGui element, then the focus frame.
    void drawOnTop(OverlayBuilder& overlay) override;

    // Pointer events as afterInput makes them from the input; public so a
    // test can drive the UI without an input device.
    void pointerDown(int pointerId, glm::vec2 position);
    void pointerMove(int pointerId, glm::vec2 position);
    void pointerUp(int pointerId, glm::vec2 position, bool canceled);

private:
    struct Press {
        int pointerId;
        Ref<Component> handler;
        glm::vec2 pressPosition;
        glm::vec2 lastPosition;
    };
    // The active graphics under node in drawing order; `split` (SIZE_MAX to
    // look for it) is set to where the first active AboveGui element's graphics start.
    void collect(Transform& node, std::vector<Graphic*>& out, size_t& split) const;
    void syncTree(Transform& node);
    static void prepareText(Transform& node);
    static Component* handlerFor(Graphic& hit);
    void readInput(const Input& input);

    RenderSystem& render_;
    std::vector<Press> presses_;
    uint64_t layoutPasses_ = 0;
    // What the last pass was made for; the pointer is read against it.
    glm::ivec2 laidOutScreen_{0, 0};
    bool laidOutSinceInput_ = false;
    bool sceneChanged_ = false;
    std::vector<Graphic*> drawn_;  // kept between frames to save allocations
    // Drawn after the GUI pass: the graphics from the first AboveGui element
    // on, held by handle as the GUI pass may remove a component.
    std::vector<Ref<Graphic>> afterGui_;
    bool splitAtGui_ = false;
    FocusNavigator focus_{*this};
};

}  // namespace engine
