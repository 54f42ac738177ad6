/*
 * Polls rather than listens: awake places the slider once, then each update clamps its value and
 * derives the camera's zoom from it.
 */
#include "game/screens/SliderView.h"

#include "engine/core/FieldTable.h"

void SliderView::awake() {
    if (auto* s = slider.get()) s->setValue(kStartValue);
}

void SliderView::update() {
    engine::Slider* s = slider.get();
    if (!s) return;
    // A lens zoomed to nothing would show nothing: the slider stops short of its end.
    if (s->value() <= kLeastValue) s->setValue(kLeastValue);
    // The value is read again after the clamp, so a slider dragged to 0.02 goes back to 0.05 and
    // gives 5 degrees.
    if (auto* camera = BinoCam.get()) camera->fieldOfView = s->value() * kDegreesPerValue;
}

const engine::FieldTable& SliderView::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<SliderView>("SliderView")
                                                .field("slider", &SliderView::slider)
                                                .required()
                                                .field("BinoCam", &SliderView::BinoCam)
                                                .required();
    return table;
}
