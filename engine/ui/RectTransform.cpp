/*
 * Derives an element's rectangle from its parent's rectangle, the anchors, sizeDelta and the
 * pivot, and keeps the Transform's local position in line with it. rect() is worked out afresh on
 * each call, up through the parents. place() writes a position and notes the reference point and
 * parent it was based on; syncLayout() later compares these with the current ones to carry the
 * element along when the layout changes.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const auto* rt = parent->gameObject().getComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Rect parent = parentRect();
    // A parent 400 wide with anchors 0 to 1 and a sizeDelta of -20 gives 380; with pivot 0.5 the
    // rectangle runs from -190 to 190, the pivot being the local origin.
    const glm::vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference() const {
    const Rect parent = parentRect();
    // For a parent from -200 to 200, anchors 0 to 0.5 and pivot 0.5, x is -200 + 400 * 0.25 =
    // -100.
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!placed_) return anchored_;
    // Read back from the transform, so a move made directly on it is included.
    return glm::vec2(transform().localPosition()) - anchorReference();
}

void RectTransform::place(glm::vec2 anchored) {
    const glm::vec2 ref = anchorReference();
    glm::vec3 p = transform().localPosition();
    p.x = ref.x + anchored.x;
    p.y = ref.y + anchored.y;
    transform().setLocalPosition(p);
    anchored_ = anchored;
    lastReference_ = ref;
    lastParent_ = transform().parent();
    placed_ = true;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) { place(p); }

void RectTransform::setAnchorMin(glm::vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(glm::vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // Must be read before the anchors change, because it is measured from the reference they
    // define.
    const glm::vec2 keep = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    place(keep);
}

void RectTransform::setPivot(glm::vec2 p) {
    const glm::vec2 keep = anchoredPosition();
    pivot_ = p;
    place(keep);
}

void RectTransform::stretchToParent() {
    sizeDelta_ = glm::vec2(0.0f);
    setAnchors({0, 0}, {1, 1});
    // setAnchors keeps the old offset, so it has to be cleared afterwards.
    place({0, 0});
}

void RectTransform::awake() {
    // A new element stands at its anchored position before game code sees it.
    if (!placed_) place(anchored_);
}

void RectTransform::syncLayout() {
    if (!placed_) {
        place(anchored_);
        return;
    }
    const glm::vec2 ref = anchorReference();
    // Moved to another parent: the transform already kept the pose it was
    // asked to keep, so only the new reference is noted.
    if (transform().parent() != lastParent_) {
        lastParent_ = transform().parent();
        lastReference_ = ref;
        return;
    }
    if (ref != lastReference_) {
        glm::vec3 p = transform().localPosition();
        // Shifts by the difference instead of placing again, which preserves moves made on the
        // transform: a reference going from 200 to 300 adds 100.
        p.x += ref.x - lastReference_.x;
        p.y += ref.y - lastReference_.y;
        transform().setLocalPosition(p);
        lastReference_ = ref;
    }
}

void RectTransform::worldCorners(glm::vec3 out[4]) const {
    const Rect r = rect();
    const glm::mat4& m = transform().localToWorldMatrix();
    // Bottom left, top left, top right, bottom right.
    const glm::vec2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

std::optional<glm::vec2> RectTransform::screenToLocal(glm::vec2 point) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    // A flat element seen face on: solve the 2D part of its matrix. A scale
    // of zero (a popup before it grows) leaves nothing to hit.
    const glm::mat2 m2{glm::vec2(m[0]), glm::vec2(m[1])};
    if (std::abs(glm::determinant(m2)) < 1e-12f) return std::nullopt;
    // Undoes the position, then the rotation and scale: with origin (100, 100) and scale 2, the
    // point (120, 110) becomes (10, 5).
    return glm::inverse(m2) * (point - glm::vec2(m[3]));
}

bool RectTransform::containsScreenPoint(glm::vec2 point) const {
    const auto local = screenToLocal(point);
    // Testing in local space makes the hit area follow the element's rotation and scale.
    return local && rect().contains(*local);
}

}  // namespace engine
