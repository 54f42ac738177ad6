#pragma once
// Scene objects that a level may or may not carry are switched through this,
// so an absent one is simply skipped.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

inline void setActiveIfPresent(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
