/*
 * Walks the canvas trees to lay out, hit test and draw the UI. Input becomes pointerDown,
 * pointerMove and pointerUp calls, which share one list of presses that holds each handler by
 * handle. Hit testing and drawing use the same collected order, so the graphic drawn last is hit
 * first. When an AboveGui element is present, drawOverlay leaves the rest of the list to
 * drawOnTop, which has to follow it in the same frame.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/AboveGui.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

UiSystem::UiSystem(RenderSystem& render) : render_(render) {
    render_.addOverlayProvider(*this);
}

UiSystem::~UiSystem() {
    // Undoes the constructor's registration while render_ still exists, so the renderer must
    // outlive this object.
    render_.removeOverlayProvider(*this);
    detachFromEngine();
}

// An inactive object ends the walk for its whole subtree, whose layout then stays as it was until
// a pass finds it active again.
void UiSystem::syncTree(Transform& node) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    if (auto* rt = object.getComponent<RectTransform>()) rt->syncLayout();
    // Widgets place their handles before the handles' own layout runs. By
    // index and without a list: this runs for every element every frame, and
    // a refresh may add a component.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* s = ComponentTypes::cast<Selectable>(*components[i]); s && s->isActiveAndEnabled()) s->refreshVisuals();
    for (Transform* child : node.children()) syncTree(*child);
}

void UiSystem::layout() {
    for (Canvas* canvas : Canvas::rootCanvases()) syncTree(canvas->transform());
    ++layoutPasses_;
    laidOutScreen_ = Camera::currentScreenSize();
    laidOutSinceInput_ = true;
}

std::vector<Graphic*> UiSystem::raycastAll(glm::vec2 point) const {
    std::vector<Graphic*> drawn;
    size_t split = SIZE_MAX;  // hits go by drawing order alone
    for (Canvas* canvas : Canvas::rootCanvases()) collect(canvas->transform(), drawn, split);
    std::vector<Graphic*> hits;
    // Drawn last is on top.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->hit(point)) hits.push_back(*it);
    return hits;
}

Graphic* UiSystem::raycast(glm::vec2 point) const {
    auto hits = raycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

// Climbs from the hit graphic towards the root, so a press on a caption reaches the button above
// it. The nearest object wins, and on one object the first enabled handler in component order.
Component* UiSystem::handlerFor(Graphic& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    }
    return nullptr;
}

Component* UiSystem::handlerAt(glm::vec2 point) const {
    Graphic* hit = raycast(point);
    return hit ? handlerFor(*hit) : nullptr;
}

void UiSystem::pointerDown(int pointerId, glm::vec2 position) {
    // A pointer pressed again without a release (a lost event) ends its old press first.
    pointerUp(pointerId, position, true);
    Graphic* hit = raycast(position);
    if (!hit) return;
    Component* handler = handlerFor(*hit);
    if (!handler) return;
    // Listed before the handler runs, so a callback that ends this press or counts the active ones
    // already finds it.
    presses_.push_back({pointerId, Ref<Component>(handler), position, position});
    dynamic_cast<PointerHandler*>(handler)->onUiPointerDown({pointerId, position, position, {0, 0}});
}

void UiSystem::pointerMove(int pointerId, glm::vec2 position) {
    for (Press& p : presses_) {
        if (p.pointerId != pointerId || position == p.lastPosition) continue;
        const glm::vec2 delta = position - p.lastPosition;
        // Updated before the call, so each delta covers only the new stretch: x going 10, 14, 15
        // gives 4, then 1.
        p.lastPosition = position;
        if (Component* c = p.handler.get())
            dynamic_cast<PointerHandler*>(c)->onUiDrag({pointerId, position, p.pressPosition, delta});
        // Leaves at once, because the handler may have changed presses_, which would invalidate p
        // and the loop.
        return;
    }
}

void UiSystem::pointerUp(int pointerId, glm::vec2 position, bool canceled) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
    if (it == presses_.end()) return;
    // Copied and erased before any callback, since a handler may add or clear presses and leave
    // the iterator dangling.
    const Press press = *it;
    presses_.erase(it);
    Component* c = press.handler.get();
    if (!c) return;
    const PointerEvent e{pointerId, position, press.pressPosition, position - press.lastPosition};
    auto* handler = dynamic_cast<PointerHandler*>(c);
    handler->onUiPointerUp(e, canceled);
    if (canceled) return;
    // A click needs the release over the component that took the press.
    Graphic* hit = raycast(position);
    // The up event may have destroyed the component or changed what lies under the pointer, so the
    // hit is looked up and the handle read again after it.
    if (hit && handlerFor(*hit) == c && press.handler.get()) handler->onUiClick(e);
}

void UiSystem::readInput(const Input& input) {
    // A press held by a finger id keeps the mouse out even on a frame that reports no touches.
    const bool touching = input.touchCount() > 0 ||
                          std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return p.pointerId >= 0; });
    if (touching) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.touch(i);
            switch (t.phase) {
            case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: pointerMove(t.fingerId, t.position); break;
            // The move comes first so the last stretch arrives as a drag: from x = 100 to 108 the
            // drag gets 8 and the up event a delta of 0.
            case TouchPhase::Ended: pointerMove(t.fingerId, t.position); pointerUp(t.fingerId, t.position, false); break;
            case TouchPhase::Canceled: pointerUp(t.fingerId, t.position, true); break;
            case TouchPhase::Stationary: break;
            }
        }
        return;
    }
    const glm::vec2 mouse = input.mousePosition();
    // Down, move, up in this order, so a press and release within one frame still give both
    // events. On the frame of the press the move does nothing, as the position equals the one just
    // stored.
    if (input.getMouseButtonDown(0)) pointerDown(kMousePointer, mouse);
    pointerMove(kMousePointer, mouse);
    if (input.getMouseButtonUp(0)) pointerUp(kMousePointer, mouse, false);
}

void UiSystem::afterInput(Engine& engine) {
    // The drawn layout is what the player pressed on. A new screen size moves
    // the canvases, and a new scene's widgets were never laid out, so those
    // cases (and a run that draws nothing) lay out before hit testing.
    if (!laidOutSinceInput_ || sceneChanged_ || Camera::currentScreenSize() != laidOutScreen_) layout();
    // Only layout() sets this again, so if no frame is drawn before the next input, that call lays
    // out first. Both flags are cleared before events run, so a scene unloaded by a handler still
    // marks the next call.
    laidOutSinceInput_ = false;
    sceneChanged_ = false;
    readInput(engine.input());
    focus_.update(engine.input());
}

void UiSystem::prepareText(Transform& node) {
    for (const auto& c : node.gameObject().components())
        if (auto* text = ComponentTypes::cast<Text>(*c)) text->layout();
    for (Transform* child : node.children()) prepareText(*child);
}

void UiSystem::sceneLoaded(Engine&) {
    for (Canvas* canvas : Canvas::rootCanvases()) prepareText(canvas->transform());
}

void UiSystem::sceneUnloading(Engine&) {
    // Presses in progress are dropped without an up or click event, and a later release of the
    // same pointer finds nothing to end.
    presses_.clear();
    focus_.reset();
    sceneChanged_ = true;
}

// Appends a node's own graphics before its children's, so children are drawn over their parent and
// later siblings over earlier ones.
void UiSystem::collect(Transform& node, std::vector<Graphic*>& out, size_t& split) const {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    // Only the first mark counts, and it is read before the object's own graphics are added, so
    // those fall after the cut. With 5 graphics already collected split becomes 5, and everything
    // from index 5 on, later canvases included, waits for the GUI.
    if (split == SIZE_MAX)
        if (auto* mark = object.getComponent<AboveGui>(); mark && mark->enabled()) split = out.size();
    for (const auto& c : object.components())
        if (auto* g = ComponentTypes::cast<Graphic>(*c); g && g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : node.children()) collect(*child, out, split);
}

void UiSystem::drawOverlay(OverlayBuilder& overlay) {
    for (GuiTexture* g : GuiTexture::visible()) g->draw(overlay);
    layout();
    // One list of every canvas's graphics in drawing order, cut where the
    // first element over the GUI starts.
    drawn_.clear();
    size_t split = SIZE_MAX;
    for (Canvas* canvas : Canvas::rootCanvases()) collect(canvas->transform(), drawn_, split);
    splitAtGui_ = split != SIZE_MAX;
    afterGui_.clear();
    // Without a mark split is still SIZE_MAX, so the whole list is drawn here. With 8 graphics and
    // split 5, indices 0 to 4 are drawn now and 5 to 7 later.
    const size_t now = std::min(split, drawn_.size());
    for (size_t i = 0; i < now; ++i) drawn_[i]->draw(overlay);
    for (size_t i = now; i < drawn_.size(); ++i) afterGui_.emplace_back(drawn_[i]);
    // The focus frame goes over the last graphics, so with a split it is left to drawOnTop.
    if (!splitAtGui_) focus_.draw(overlay);
}

void UiSystem::drawOnTop(OverlayBuilder& overlay) {
    if (!splitAtGui_) return;
    // Checked again because the GUI pass may have disabled or removed a graphic since it was
    // collected.
    for (const Ref<Graphic>& g : afterGui_)
        if (Graphic* graphic = g.get(); graphic && graphic->isActiveAndEnabled()) graphic->draw(overlay);
    afterGui_.clear();
    splitAtGui_ = false;
    focus_.draw(overlay);
}

void UiSystem::beginGuiPass(OverlayBuilder& overlay) { Gui::beginPass(overlay); }
void UiSystem::beforeGuiCall(Component&) { Gui::resetState(); }
void UiSystem::endGuiPass() { Gui::endPass(); }

}  // namespace engine
