/*
 * Sizes root canvases to the screen and lists them in drawing order. Both rect() and syncLayout()
 * take the same scaleFactor(), one dividing the screen by it and the other setting it as the
 * transform's scale, so the two must agree for the rectangle to cover the screen exactly. A nested
 * canvas hands both to RectTransform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ComponentRegistry<Canvas>& Canvas::registry() {
    static ComponentRegistry<Canvas> r;
    return r;
}

void Canvas::onEnable() { registry().add(this); }
void Canvas::onDisable() { registry().remove(this); }

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> list;
    for (Canvas* c : registry().items())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) list.push_back(c);
    // Equal sortOrder falls back to creation order, so the older canvas comes first whatever order
    // the registry holds.
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject().creationSerial() < b->gameObject().creationSerial();
    });
    return list;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<RectTransform>()) return false;
    return true;
}

float Canvas::scaleFactor(glm::ivec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
    // A size of zero or less has no usable logarithm, and rect() divides by the result, so the
    // scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending the logarithms keeps a screen twice as wide and half as tall
    // at scale 1 with a match of 0.5, as either ratio alone would mislead.
    const float w = std::log2(static_cast<float>(screen.x) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(screen.y) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1280 x 800 reference and match 0.5, a 2560 x 800 screen has w = 1 and h = 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

float Canvas::scaleFactor() const { return scaleFactor(Camera::currentScreenSize()); }

Rect Canvas::rect() const {
    if (!isRootCanvas()) return RectTransform::rect();
    const glm::ivec2 screen = Camera::currentScreenSize();
    const float s = scaleFactor(screen);
    const float w = static_cast<float>(screen.x) / s, h = static_cast<float>(screen.y) / s;
    // The origin is the centre: at scale 1, a 1280 x 800 screen spans -640 to 640 and -400 to 400.
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::syncLayout() {
    if (!isRootCanvas()) {
        RectTransform::syncLayout();
        return;
    }
    // The root covers the screen: its centre at the screen's centre, one unit
    // scaleFactor pixels, so world positions below it are screen pixels.
    const glm::ivec2 screen = Camera::currentScreenSize();
    const float s = scaleFactor(screen);
    Transform& t = transform();
    t.setPositionAndRotation({static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.5f, 0.0f},
                             glm::quat(1, 0, 0, 0));
    t.setLocalScale({s, s, 1.0f});
}

void Canvas::awake() {
    if (isRootCanvas()) {
        syncLayout();
    } else {
        RectTransform::awake();
    }
}

}  // namespace engine
