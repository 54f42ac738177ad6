/*
 * Switches a sign object on when a collider with the one accepted object name enters, and queues
 * disableStop by name to switch it off again; an empty sign reference makes both steps do nothing.
 */
#include "game/enemies/stopHereTriggerScript.h"

#include "engine/core/FieldTable.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

const engine::MethodTable& stopHereTriggerScript::methods() const {
    // The string here and the one given to invoke in onTriggerEnter must stay the same.
    static const engine::MethodTable table =
        engine::MethodTable::of<stopHereTriggerScript>().method("disableStop", &stopHereTriggerScript::disableStop);
    return table;
}

void stopHereTriggerScript::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != SceneNames::Object::TankCollider) return;
    if (auto* sign = stop.get()) sign->setActive(true);
    invoke("disableStop", 4.0);
}

void stopHereTriggerScript::disableStop() {
    if (auto* sign = stop.get()) sign->setActive(false);
}

const engine::FieldTable& stopHereTriggerScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<stopHereTriggerScript>("stopHereTriggerScript")
        .field("stop", &stopHereTriggerScript::stop)
        .required();
    return table;
}
