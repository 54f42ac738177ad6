#pragma once
// The HUD's depth and speed gauge: each frame it reads the player's
// submarine (the object tagged "Player" with a SubmarineMovement) and writes
// its depth below the surface, in whole metres, and its speed through the
// water, in whole knots, into its two labels. With no submarine in the scene
// the labels show dashes.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class SubmarineMovement;

class DepthSpeedReadout : public engine::Component {
public:
    static constexpr float kKnotsPerMetrePerSecond = 1.943844f;

    engine::Ref<engine::Text> depthText;
    engine::Ref<engine::Text> speedText;

    void update() override;

private:
    SubmarineMovement* submarine();

    engine::Ref<engine::GameObject> player_;
};
