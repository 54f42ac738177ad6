/*
 * Relays press and release to the linked turntable, dropping them when its handle yields null.
 */
#include "content/menus/TurntableGrip.h"

namespace content {

void TurntableGrip::onUiPointerDown(const engine::PointerEvent&) {
    if (auto* model = turntable.get()) model->onPointerDown();
}

// A canceled press counts as a release too.
void TurntableGrip::onUiPointerUp(const engine::PointerEvent&, bool) {
    if (auto* model = turntable.get()) model->onPointerUp();
}

}  // namespace content
