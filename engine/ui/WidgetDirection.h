#pragma once
// Which way a slider or scroll bar grows from its minimum to its maximum.

#include "engine/render/Rect.h"

namespace engine {

enum class WidgetDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool isVertical(WidgetDirection d) { return d == WidgetDirection::BottomToTop || d == WidgetDirection::TopToBottom; }
inline bool isReversed(WidgetDirection d) { return d == WidgetDirection::RightToLeft || d == WidgetDirection::TopToBottom; }

// How far along a rectangle a local point lies in the widget's direction, 0 to 1.
float fractionAlong(WidgetDirection d, const Rect& r, glm::vec2 local);

}  // namespace engine
