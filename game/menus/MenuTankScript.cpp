/*
 * Moves the track textures each frame until the static stopTank flag is set, and offers two steps
 * that change what is animated and which music plays. The flag is shared beyond this class:
 * MenutankWheelRotate reads it too, so one call halts the tracks and the turning part together.
 */
#include "game/menus/MenuTankScript.h"

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/MenuManager.h"
#include "game/services/SoundManager.h"

engine::Ref<MenuTankScript> MenuTankScript::instance;
bool MenuTankScript::stopTank = false;

namespace {
constexpr double kScrollPerSecond = 1.0 / 6.0;

void scroll(const engine::Ref<engine::GameObject>& track, glm::vec2 offset) {
    auto* object = track.get();
    // Each link may be missing (object, renderer, material); the chain then ends in null and that
    // track is left as it is.
    auto* renderer = object ? object->getComponent<engine::MeshRenderer>() : nullptr;
    auto material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    material->setTextureOffset(engine::Material::kMainTex, offset);
    // Both maps get the same offset, otherwise the surface relief would slide against the colours.
    material->setTextureOffset(engine::Material::kBumpMap, offset);
}

void music(int track) {
    if (auto* sound = SoundManager::instance.get()) sound->startBackGoundMusic(track);
}
}  // namespace

void MenuTankScript::start() { instance = this; }

void MenuTankScript::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MenuTankScript::update() {
    if (stopTank) return;
    // Scaled time, so the tracks stand still while the exit prompt stops time.
    const glm::vec2 offset(static_cast<float>(world().time().time() * kScrollPerSecond), 0.0f);
    scroll(leftTrackMesh, offset);
    scroll(rightTrackMesh, offset);
}

void MenuTankScript::stopTankMovement() {
    // Being static, the flag outlives this object and the scene.
    stopTank = true;
    // Started on the menu by name, so it depends on initUI staying listed in MenuManager's
    // methods(). Without a menu instance the boat still stops.
    if (auto* menu = MenuManager::instance.get()) menu->startCoroutine("initUI");
    if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(false);
    music(3);
}

void MenuTankScript::moveGun() {
    // This acts on the gun's own animator, while stopTankMovement switches off the boat's.
    if (auto* gun = maniGun.get())
        if (auto* animator = gun->getComponent<engine::Animator>()) animator->setEnabled(true);
    music(2);
}

const engine::MethodTable& MenuTankScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<MenuTankScript>()
                                                 .method("stopTankMovement", &MenuTankScript::stopTankMovement)
                                                 .method("moveGun", &MenuTankScript::moveGun);
    return table;
}

const engine::FieldTable& MenuTankScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MenuTankScript>("MenuTankScript")
                                                .field("leftTrackMesh", &MenuTankScript::leftTrackMesh)
                                                .field("rightTrackMesh", &MenuTankScript::rightTrackMesh)
                                                .field("maniGun", &MenuTankScript::maniGun);
    return table;
}
