#include "game/enemies/OnDestroyNewEnemy.h"

#include "engine/physics/Collider.h"

void OnDestroyNewEnemy::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == "Capsule")
        if (auto* next = Enemy2.get()) next->setActive(true);
}
