/*
 * Fires the intro's shot in one call and hands the music over to a delayed second step. showMenu
 * stops the animator on its own object, shows the flash, plays the blast and schedules
 * delayBgSound; any of the first three is skipped if its target is absent.
 */
#include "game/menus/MenuTankGunScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/services/SoundManager.h"

void MenuTankGunScript::showMenu() {
    if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(false);
    if (auto* flash = fireParticle.get()) flash->setActive(true);
    if (auto* sound = SoundManager::instance.get()) sound->playBlastSound();
    // The method is named by a string that matches its entry in methods(), so the two have to be
    // renamed together.
    invoke("delayBgSound", 0.4);
}

void MenuTankGunScript::delayBgSound() {
    if (auto* sound = SoundManager::instance.get()) sound->startBackGoundMusic(0);
}

const engine::MethodTable& MenuTankGunScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<MenuTankGunScript>()
                                                 .method("showMenu", &MenuTankGunScript::showMenu)
                                                 .method("delayBgSound", &MenuTankGunScript::delayBgSound);
    return table;
}

const engine::FieldTable& MenuTankGunScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MenuTankGunScript>("MenuTankGunScript")
                                                .field("fireParticle", &MenuTankGunScript::fireParticle);
    return table;
}
