/*
 * Shows flames on an object when a collider with the right tag enters its trigger, then removes
 * both after a delay. The trigger handler switches the flames on and schedules FlamesOff by name,
 * which ends the sequence by destroying the object.
 */
#include "game/enemies/OnHitExplosion.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

const engine::MethodTable& OnHitExplosion::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<OnHitExplosion>().method("FlamesOff", &OnHitExplosion::FlamesOff);
    return table;
}

void OnHitExplosion::awake() { engine::Log::debug("In start: " + gameObject().name()); }

void OnHitExplosion::update() { engine::Log::debug("In Update: " + gameObject().name()); }

void OnHitExplosion::onTriggerEnter(engine::Collider& other) {
    engine::Log::debug("In trigger: " + gameObject().name());
    if (!other.gameObject().compareTag(SceneNames::Tag::Hitit)) return;
    engine::Log::debug("FireOn");
    if (auto* flames = Vexflame.get()) flames->setActive(true);
    invoke("FlamesOff", 1.5);
}

void OnHitExplosion::FlamesOff() {
    // The flames are a separate reference, so they are switched off explicitly rather than left to
    // the destruction of this object.
    if (auto* flames = Vexflame.get()) flames->setActive(false);
    world().destroy(gameObject());
}

const engine::FieldTable& OnHitExplosion::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<OnHitExplosion>("OnHitExplosion")
        .field("Vexflame", &OnHitExplosion::Vexflame)
        .required();
    return table;
}
