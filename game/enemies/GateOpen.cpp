/*
 * Waits for a collider tagged as the player to enter its trigger and then enables the animator on
 * the linked gates object. Nothing here disables it again, so a second entry changes nothing.
 */
#include "game/enemies/GateOpen.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/core/SceneNames.h"

void GateOpen::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(SceneNames::Tag::Player)) return;
    engine::Log::debug("Enter");
    // An unset gates reference or an object without an animator is passed over silently.
    if (engine::GameObject* g = gates.get())
        if (auto* animator = g->getComponent<engine::Animator>()) animator->setEnabled(true);
}

const engine::FieldTable& GateOpen::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<GateOpen>("GateOpen")
        .field("gates", &GateOpen::gates);
    return table;
}
