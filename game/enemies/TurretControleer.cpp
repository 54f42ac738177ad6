/*
 * Fires an instant ray along the object's forward axis when its button goes down and messages the
 * object struck. No projectile is created, and the hit object decides what the damage value does.
 */
#include "game/enemies/TurretControleer.h"

#include "engine/core/FieldTable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

void TurretControleer::update() {
    if (!engine::Engine::current().input().getButtonDown(ButtonName)) return;
    engine::PhysicsWorld* physics = engine::Engine::current().module<engine::PhysicsWorld>();
    // Without a physics module there is nothing to cast against, so the press is dropped.
    if (!physics) return;
    auto hit = physics->raycast(transform().position(), transform().forward(), INFINITY, layermask);
    if (hit && hit->collider)
        hit->collider->gameObject().sendMessage("DAMAGE", engine::Arg(Damage), engine::SendOptions::DontRequireReceiver);
}

const engine::FieldTable& TurretControleer::fieldTable() {
    // layermask is not listed here, so it keeps its all-layers default unless code changes it.
    static const engine::FieldTable table = engine::FieldTable::of<TurretControleer>("TurretControleer")
        .field("Damage", &TurretControleer::Damage, "", 0, 1000)
        .field("ButtonName", &TurretControleer::ButtonName)
        .oneOf({"Fire1"});  // the buttons the input knows by name
    return table;
}
