/*
 * Turns its object towards a target every frame, finding that target by tag when none is linked.
 */
#include "game/enemies/LookAtEnemy.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void LookAtEnemy::update() {
    // The search repeats each frame while the reference is empty, so a target that becomes active
    // late is still picked up; once one is found, the search stops.
    if (!TargetEnemy && !targetTag.empty()) TargetEnemy = world().findWithTag(targetTag);
    if (engine::GameObject* target = TargetEnemy.get()) transform().lookAt(target->transform().position());
}

const engine::FieldTable& LookAtEnemy::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<LookAtEnemy>("LookAtEnemy")
        .field("TargetEnemy", &LookAtEnemy::TargetEnemy)
        .field("targetTag", &LookAtEnemy::targetTag);
    return table;
}
