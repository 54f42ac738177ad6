/*
 * Each caller's counter is the whole state of its view. Testing for nonzero matters: a counter
 * starting at -1 gives remainder -1, so its first call switches off.
 */
#include "game/core/OptionalObject.h"

#include <string>

#include "engine/core/Log.h"

void toggleBinocularView(int& count, const engine::Ref<engine::GameObject>& camera,
                         const engine::Ref<engine::GameObject>& overlay) {
    if (count % 2 != 0) {
        setActiveIfPresent(camera, false);
        setActiveIfPresent(overlay, false);
        count = 0;
    } else {
        engine::Log::debug(std::to_string(count));
        setActiveIfPresent(overlay, true);
        count = 1;
        setActiveIfPresent(camera, true);
    }
}
