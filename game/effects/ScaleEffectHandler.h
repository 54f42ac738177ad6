#pragma once
// A pop-in for pop-ups and panels: each time it is enabled, its object drops
// to zero scale, waits scaleDelay seconds, then grows back to (1, 1, 1) over
// scaleTime seconds (game time, easing out). An animator on the pop-up is
// held off while it grows and let go again once it is full size.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweener.h"

class ScaleEffectHandler : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;  // may be absent
    float scaleTime = 0.5f;                     // seconds of growing
    float scaleDelay = 0.0f;                    // seconds at zero scale first
    glm::vec3 myVector{1.0f};                   // kept for the scenes that set it; the pop-in does not read it
    // Grow in real time: for a page that opens with the game paused.
    bool ignoreTimeScale = false;

    void onEnable() override;
    // The pop-in's end, called by name when its tween finishes.
    void GlidexComplete();

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    engine::TweenId popIn_ = 0;  // its own pop-in; other tweens on the object are not its business
};
