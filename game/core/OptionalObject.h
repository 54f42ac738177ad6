#pragma once
// Scene objects that a level may or may not carry are switched through this,
// so an absent one is simply skipped.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

inline void setActiveIfPresent(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

// The binocular buttons (the level's and the submarine's, each with its own
// counter): an odd count turns the view off and resets it to 0, anything else
// logs the count and turns the view on with a count of 1.
void toggleBinocularView(int& count, const engine::Ref<engine::GameObject>& camera,
                         const engine::Ref<engine::GameObject>& overlay);
