/*
 * Derives a rectangle's width from its height and aspectRatio, leaving the height alone.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::fit() {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !(aspectRatio > 0.0f)) return;
    const Rect parent = rt->parentRect();
    const float height = parent.height * (rt->anchorMax().y - rt->anchorMin().y) + rt->sizeDelta().y;
    const float anchoredWidth = parent.width * (rt->anchorMax().x - rt->anchorMin().x);
    // The anchored span is subtracted because sizeDelta adds to it: height 100, ratio 2, span 150
    // gives 50.
    rt->setSizeDelta({height * aspectRatio - anchoredWidth, rt->sizeDelta().y});
}

}  // namespace engine
