#include "game/enemies/OnDestroyNewEnemy.h"

#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

void OnDestroyNewEnemy::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == SceneNames::Object::Capsule)
        if (auto* next = Enemy2.get()) next->setActive(true);
}
