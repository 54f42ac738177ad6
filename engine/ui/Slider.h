#pragma once
// A slider: a value between minValue and maxValue that the player sets by
// pressing or dragging along the slider's rectangle. The fill rectangle
// stretches from the start to the value and the handle sits at the value.
// onValueChanged runs with the new value whenever it changes, by the player
// or by setValue.

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/WidgetDirection.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    WidgetDirection direction = WidgetDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // optional, a child
    Ref<RectTransform> handleRect;  // optional, a child
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers).
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void refreshVisuals() override;

protected:
    void pressed(const PointerEvent& e) override { follow(e); }
    void dragged(const PointerEvent& e) override { follow(e); }

private:
    float clampValue(float v) const;
    void follow(const PointerEvent& e);

    float value_ = 0.0f;
};

}  // namespace engine
