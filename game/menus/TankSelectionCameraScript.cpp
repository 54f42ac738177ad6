/*
 * Starts the background music and later swaps the animated intro view for a fixed one with the
 * menu shown. showMenu only schedules the change; delay carries it out, first stopping the
 * animator, then placing the camera and last showing the menu.
 */
#include "game/menus/TankSelectionCameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/services/SoundManager.h"

void TankSelectionCameraScript::start() {
    if (auto* sound = SoundManager::instance.get()) sound->startBackGoundMusic(0);
}

// The call goes by name, so this string must match the entry in methods(); the compiler would not
// notice a difference.
void TankSelectionCameraScript::showMenu() { invoke("delay", 0.5); }

void TankSelectionCameraScript::delay() {
    // The animator would pose the camera again next frame; off, it leaves the view here.
    if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(false);
    transform().setPosition(kFinalPosition);
    transform().setEulerAngles(kFinalEulerAngles);
    // Without a menu set the camera still takes its final view.
    if (auto* menu = Menu.get()) menu->setActive(true);
}

const engine::MethodTable& TankSelectionCameraScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<TankSelectionCameraScript>()
                                                 .method("showMenu", &TankSelectionCameraScript::showMenu)
                                                 .method("delay", &TankSelectionCameraScript::delay);
    return table;
}

const engine::FieldTable& TankSelectionCameraScript::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<TankSelectionCameraScript>("TankSelectionCameraScript")
            .field("Menu", &TankSelectionCameraScript::Menu);
    return table;
}
