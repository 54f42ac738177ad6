#pragma once
// A scroll bar: a handle that covers `size` of the bar (0 to 1) and slides
// along it; its value runs from 0 at the start to 1 at the end. With
// numberOfSteps of 2 or more the value snaps to that many evenly spaced
// stops (halfway cases round to the even stop, so 0.5 on a two-step bar
// snaps down to 0). Pressing the bar away from the handle jumps the handle
// there; dragging it slides it. onValueChanged runs with each new value.

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/WidgetDirection.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    WidgetDirection direction = WidgetDirection::LeftToRight;
    Ref<RectTransform> handleRect;  // a child of the bar
    UiEvent<float> onValueChanged;
    // Runs when the pointer that held the bar lets go of it.
    UiEvent<> onPointerUp;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);  // clamped to [0, 1]
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int steps);  // 0 or 1: no steps; up to 11 as a bar's stops usually go

    void refreshVisuals() override;

protected:
    void pressed(const PointerEvent& e) override;
    void dragged(const PointerEvent& e) override;
    void released(const PointerEvent&, bool) override { onPointerUp.invoke(); }

private:
    float snap(float v) const;
    float valueAt(const PointerEvent& e) const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    float grabOffset_ = 0.0f;  // where on the handle it was taken, as a fraction of the bar
};

}  // namespace engine
