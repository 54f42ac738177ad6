#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle:
// the anchors (fractions of the parent, 0 to 1, from its bottom-left) and
// sizeDelta give the size (parent size x (anchorMax - anchorMin) + sizeDelta),
// and the pivot (a fraction of the own rectangle) sits at anchoredPosition
// from the anchors' reference point. Units are the canvas's, so on a screen-
// space canvas a world position is a screen pixel from the bottom-left.
//
// The object's Transform stays the truth of where the element is: game code
// may move, scale and turn UI objects through it (a radar marker placed by
// world position, a popup scaled from nothing). The layout only carries the
// anchored position along when the parent's rectangle changes, as when the
// window is resized.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class Transform;

class RectTransform : public Component {
public:
    RectTransform() = default;
    // A fixed size at anchoredPosition from the parent's centre.
    RectTransform(glm::vec2 size, glm::vec2 anchoredPosition = glm::vec2(0.0f)) : sizeDelta_(size), anchored_(anchoredPosition) {}

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Changing anchors or the pivot keeps the anchored position.
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s) { sizeDelta_ = s; }
    // Anchors at both ends of the parent and zero sizeDelta: fills the parent.
    void stretchToParent();

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // This element's rectangle in its own space, the pivot at (0, 0).
    virtual Rect rect() const;
    // The rectangle of the parent element; empty when the parent has none.
    Rect parentRect() const;
    // Where the pivot goes when anchoredPosition is zero, in the parent's space.
    glm::vec2 anchorReference() const;

    // The four corners in world space (screen pixels on a screen canvas),
    // bottom-left, top-left, top-right, bottom-right.
    void worldCorners(glm::vec3 out[4]) const;
    // Whether a world point (screen pixels) falls inside, allowing for the
    // element's rotation and scale.
    bool containsScreenPoint(glm::vec2 point) const;
    // A world point (screen pixels) in this element's own space; nullopt when
    // the element is scaled to nothing.
    std::optional<glm::vec2> screenToLocal(glm::vec2 point) const;

    // Carries the anchored position along after the parent's rectangle moved
    // or changed size; the UI calls it each frame, parents first.
    virtual void syncLayout();

    void awake() override;

protected:
    void place(glm::vec2 anchored);

private:
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchored_{0.0f};  // until the element is first placed
    bool placed_ = false;
    glm::vec2 lastReference_{0.0f};
    const Transform* lastParent_ = nullptr;
};

}  // namespace engine
