/*
 * Solves for the size delta that gives an element its wanted width whatever its anchors span.
 */
#include "engine/ui/WidthFromHeight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WidthFromHeight::fit() {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !(widthPerHeight > 0.0f)) return;
    const Rect parent = rt->parentRect();
    const float height = parent.height * (rt->anchorMax().y - rt->anchorMin().y) + rt->sizeDelta().y;
    const float anchoredWidth = parent.width * (rt->anchorMax().x - rt->anchorMin().x);
    // Parent 200 wide, anchors 0 to 0.5, height 80, ratio 1: 80 - 100 = -20.
    rt->setSizeDelta({height * widthPerHeight - anchoredWidth, rt->sizeDelta().y});
}

}  // namespace engine
