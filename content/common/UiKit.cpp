/*
 * Creates UI objects under a given parent and hands back what the caller goes on to use: the
 * object itself for canvases and panels, which take children, or the Image, Text or Button
 * component for the rest. Elements with a Place share element() for layer and rectangle; panels
 * stretch to their parent instead. Captions and icons give up their raycast target, so presses
 * reach the button beneath.
 */
#include "content/common/UiKit.h"

#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"

namespace content::ui {

namespace {
engine::GameObject& element(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const Place& place) {
    engine::GameObject& o = world.createObject(name, &parent.transform());
    o.setLayer(engine::Layers::kUi);
    auto& rect = o.addComponent<engine::RectTransform>(place.size);
    // Both anchors are the same point, so the element keeps place.size when its parent changes
    // size and only moves with that point.
    rect.setAnchors(place.anchor, place.anchor);
    rect.setPivot(place.pivot);
    rect.setAnchoredPosition(place.offset);
    return o;
}
}  // namespace

// The anchor is passed again as the pivot: with (1, 1) the element's own (1, 1) corner is held at
// the parent's, moved by the offset, so a zero offset keeps it flush at any size.
Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) { return Place{anchor, size, offset, anchor}; }

engine::GameObject& canvas(engine::World& world, const std::string& name, int sortOrder) {
    return makeCanvas(world.createObject(name), sortOrder);
}

engine::GameObject& makeCanvas(engine::GameObject& root, int sortOrder) {
    root.setLayer(engine::Layers::kUi);
    root.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::GameObject& panel(engine::World& world, engine::GameObject& parent, const std::string& name,
                          engine::Color color) {
    engine::GameObject& o = world.createObject(name, &parent.transform());
    o.setLayer(engine::Layers::kUi);
    o.addComponent<engine::RectTransform>().stretchToParent();
    // A fully clear panel gets no Image, so there is none to fetch and recolour later.
    if (color.a > 0.0f) o.addComponent<engine::Image>().color = color;
    return o;
}

engine::Image& image(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                     engine::Color color) {
    auto& img = element(world, parent, name, place).addComponent<engine::Image>();
    img.color = color;
    return img;
}

engine::Text& label(engine::World& world, engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& place, float fontSize, engine::TextAnchor alignment, engine::Color color) {
    auto& t = element(world, parent, name, place).addComponent<engine::Text>(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

engine::Button& button(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& caption, const Place& place, engine::Color color) {
    engine::GameObject& o = element(world, parent, name, place);
    auto& plate = o.addComponent<engine::Image>();
    plate.color = color;
    plate.cornerRadius = look::kButtonCorner;
    auto& b = o.addComponent<engine::Button>();
    if (!caption.empty()) {
        // The caption's box is centred on the plate and as large as it. Its font follows the
        // height: a 60 unit button gets 27 unit text. An empty caption makes no label child, which
        // leaves the plate free for an icon.
        Place fill{{0.5f, 0.5f}, place.size, {0.0f, 0.0f}, {0.5f, 0.5f}};
        label(world, o, name + "Label", caption, fill, place.size.y * 0.45f);
    }
    return b;
}

engine::Image& icon(engine::World& world, engine::GameObject& parent, const std::string& name,
                    std::shared_ptr<engine::Sprite> sprite, const Place& place, engine::Color color) {
    engine::Image& img = image(world, parent, name, place, color);
    img.sprite = std::move(sprite);
    img.raycastTarget = false;
    return img;
}

engine::Button& button(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& caption, const Place& place, engine::Component& target,
                       const std::string& method, engine::Color color) {
    engine::Button& b = button(world, parent, name, caption, place, color);
    // The method is found by its name in a string, so renaming it means changing the callers'
    // strings too.
    b.onClick.addCall(target, method);
    return b;
}

}  // namespace content::ui
