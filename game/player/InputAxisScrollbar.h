#pragma once
// The throttle slider of the control panel: turns the bar's value (0 to 1)
// into the virtual axis the submarine dives and climbs by, -1 at the bottom
// to 1 at the top, and gives the diving feedback: bubbles on the submarine
// and the two diving sounds while the slider is in its lower half, and the
// bubble picture on the panel.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Scrollbar.h"

class InputAxisScrollbar : public engine::Component {
public:
    std::string axis = "VSlider";
    engine::Ref<engine::Scrollbar> handle;
    std::string bubblesParticles;  // template of the bubble effect
    engine::Ref<engine::GameObject> submarine1, submarine2, submarine3, submarine4, submarine5, submarine6, submarine7;
    engine::Ref<engine::GameObject> bubblesDotsImg;
    // Tutorial prompts that the slider's reset hook uses.
    engine::Ref<engine::GameObject> SliderText2, AttacktxtDummy, AttackbtnDummy, slidertxtDummy, SliderbtnDummy;

    static constexpr double kBubblesLifetime = 5.0;  // seconds
    static constexpr float kBubblePictureDepth = 27.0f;

    void update() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    void HandleInput(float value);
    // The tutorial's reset of the throttle: puts the slider back to its middle
    // and moves the prompts on from the throttle to the weapons.
    void SetSlider();

private:
    std::array<engine::GameObject*, 7> submarines() const;
};
