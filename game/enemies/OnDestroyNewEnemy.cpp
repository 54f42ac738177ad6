/*
 * Activates the linked enemy when an object with one particular name enters the trigger.
 */
#include "game/enemies/OnDestroyNewEnemy.h"

#include "engine/core/FieldTable.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

void OnDestroyNewEnemy::onTriggerEnter(engine::Collider& other) {
    // The match is on the whole object name, not a tag, so renaming that object in the scene stops
    // the enemy from appearing.
    if (other.gameObject().name() == SceneNames::Object::Capsule)
        if (auto* next = Enemy2.get()) next->setActive(true);
}

const engine::FieldTable& OnDestroyNewEnemy::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<OnDestroyNewEnemy>("OnDestroyNewEnemy")
        .field("Enemy2", &OnDestroyNewEnemy::Enemy2)
        .required();
    return table;
}
