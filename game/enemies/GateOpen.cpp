/*
 * Switches on one animator when a tagged collider enters and never switches it off here; the
 * object to search comes from the field table.
 */
#include "game/enemies/GateOpen.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/core/SceneNames.h"

void GateOpen::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(SceneNames::Tag::Player)) return;
    engine::Log::debug("Enter");
    engine::GameObject* g = gates.get();
    if (!g) return;
    auto* animator = g->getComponent<engine::Animator>();
    // An animator on the object itself wins; the child is looked up only now, at entry, when
    // leaves built during waking exist.
    if (!animator)
        if (engine::Transform* leaves = g->transform().find(kLeavesName))
            animator = leaves->gameObject().getComponent<engine::Animator>();
    if (animator) animator->setEnabled(true);
}

const engine::FieldTable& GateOpen::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<GateOpen>("GateOpen")
        .field("gates", &GateOpen::gates);
    return table;
}
