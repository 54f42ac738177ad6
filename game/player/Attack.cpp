/*
 * Takes a missile from creation to removal. Waking publishes the copy and books its timed end, the
 * start gives the push, and a contact or the timer leads to SelfDestroy. Fire launches nothing
 * itself: it sets the Launcher flag that SpecialAttackMissile uses up on its next call.
 */
#include "game/player/Attack.h"

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/SceneNames.h"
#include "game/player/Launcher.h"

engine::Ref<Attack> Attack::instance;

const engine::MethodTable& Attack::methods() const {
    // The strings are the names the methods go by; awake passes "SelfDestroy" to invoke in the
    // same spelling, so the two must change together.
    static const engine::MethodTable table = engine::MethodTable::of<Attack>()
                                                 .method("Fire", &Attack::Fire)
                                                 .method("SelfDestroy", &Attack::SelfDestroy);
    return table;
}

void Attack::awake() {
    instance = this;
    invoke("SelfDestroy", kLife);
    Missile = &gameObject();
}

void Attack::start() {
    // One push, as a force over its first frame, once every part of the copy
    // is awake and its body is in the physics world: the body then coasts.
    if (auto* body = MissileBody.get())
        body->addForce(transform().forward() * kLaunchForce * world().time().deltaTime(), engine::ForceMode::Force);
}

void Attack::onDestroy() {
    // A newer missile may have taken `instance` over in its own awake, so an older one going away
    // clears it only while it still points here.
    if (instance.get() == this) instance.reset();
}

void Attack::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* struck = collision.gameObject;
    if (struck && struck->name() == SceneNames::Object::Something) {
        if (auto* body = something.get())
            body->addForce(transform().forward() * kKnockForce * world().time().deltaTime(), engine::ForceMode::Force);
        if (auto* burst = effect.get()) burst->play();
    }
    // Reached whatever was struck, and also when the collision carries no object.
    SelfDestroy();
}

void Attack::Fire() {
    engine::Log::info("Missile Fired");
    if (auto* launcher = Launcher::instance.get()) launcher->insatantiate = true;
}

void Attack::SelfDestroy() { world().destroy(gameObject()); }

const engine::FieldTable& Attack::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Attack>("Attack")
                                                .field("MissileBody", &Attack::MissileBody)
                                                .required()
                                                .field("something", &Attack::something)
                                                .field("effect", &Attack::effect)
                                                .field("MissileSpeed", &Attack::MissileSpeed, "N", 0, 1e9);
    return table;
}
