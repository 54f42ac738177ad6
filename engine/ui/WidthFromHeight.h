#pragma once
// Keeps a UI element's width at `widthPerHeight` times its height, the height
// coming from its anchors and size as usual: a lens or a radar screen that
// stays round on any screen shape, from 4:3 tablets to 19.5:9 phones.
// Children anchored to its edges follow it.

#include "engine/core/Component.h"

namespace engine {

class WidthFromHeight : public Component {
public:
    float widthPerHeight = 1.0f;  // width over height, above 0

    void awake() override { fit(); }
    void lateUpdate() override { fit(); }
    // Sets the width from the height now.
    void fit();
};

}  // namespace engine
