#include "game/player/MainGunMovementScript.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

engine::Ref<MainGunMovementScript> MainGunMovementScript::instance;

const engine::MethodTable& MainGunMovementScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<MainGunMovementScript>()
                                                 .method("turnLeft", &MainGunMovementScript::turnLeft)
                                                 .method("turnRight", &MainGunMovementScript::turnRight)
                                                 .method("defaultState", &MainGunMovementScript::defaultState);
    return table;
}

void MainGunMovementScript::start() {
    instance = this;
    offset_Y = transform().eulerAngles().y;
}

void MainGunMovementScript::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MainGunMovementScript::update() {
    const float step = rotateSpeed * world().time().deltaTime();
    if (buttonClick == GunState::moveRight) {
        offset_Y += step;
    } else if (buttonClick == GunState::moveLeft) {
        offset_Y -= step;
    } else {
        return;
    }
    transform().setEulerAngles({0.0f, offset_Y, 0.0f});
}

void MainGunMovementScript::turnLeft() { buttonClick = GunState::moveLeft; }

void MainGunMovementScript::turnRight() { buttonClick = GunState::moveRight; }

void MainGunMovementScript::defaultState() { buttonClick = GunState::defaultState; }

const engine::FieldTable& MainGunMovementScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MainGunMovementScript>("MainGunMovementScript")
                                                .field("rotateSpeed", &MainGunMovementScript::rotateSpeed, "degrees/s", 0, 3600);
    return table;
}
