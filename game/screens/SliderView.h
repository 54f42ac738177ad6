#pragma once
// The binocular view's zoom slider: the slider's value (0 to 1) times 100 is
// the binocular camera's field of view in degrees, never below 5 degrees (a
// value of 0.05); it starts at 0.6, 60 degrees.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"

class SliderView : public engine::Component {
public:
    static constexpr float kStartValue = 0.6f;
    static constexpr float kLeastValue = 0.05f;
    static constexpr float kDegreesPerValue = 100.0f;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Camera> BinoCam;

    void awake() override;
    void update() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
