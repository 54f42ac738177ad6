/*
 * Reacts to the trigger events of one named object. Entry switches the Fire object on, and exit
 * schedules StopAndDestroy() by name, which switches Fire off and removes the submarine.
 */
#include "game/enemies/AISubmarineEnemy.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

const engine::MethodTable& AISubmarineEnemy::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<AISubmarineEnemy>().method("StopAndDestroy", &AISubmarineEnemy::StopAndDestroy);
    return table;
}

void AISubmarineEnemy::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != SceneNames::Object::Capsule) return;
    if (auto* fire = Fire.get()) fire->setActive(true);
    engine::Log::debug("Particle generate");
}

void AISubmarineEnemy::onTriggerExit(engine::Collider& other) {
    // Nothing here cancels the pending call, so coming back within the 5 s does not save the
    // submarine. The name must match the one in methods().
    if (other.gameObject().name() == "Capsule") invoke("StopAndDestroy", 5.0);
}

void AISubmarineEnemy::StopAndDestroy() {
    // Fire can be an object outside this one, which would not disappear along with it.
    if (auto* fire = Fire.get()) fire->setActive(false);
    engine::Log::debug("particle made false again");
    world().destroy(gameObject());
}

const engine::FieldTable& AISubmarineEnemy::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<AISubmarineEnemy>("AISubmarineEnemy")
        .field("Fire", &AISubmarineEnemy::Fire)
        .required();
    return table;
}
