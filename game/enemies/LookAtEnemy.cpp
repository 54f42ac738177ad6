#include "game/enemies/LookAtEnemy.h"

#include "engine/core/GameObject.h"

void LookAtEnemy::update() {
    if (engine::GameObject* target = TargetEnemy.get()) transform().lookAt(target->transform().position());
}
