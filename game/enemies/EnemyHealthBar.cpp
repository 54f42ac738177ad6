/*
 * Picks the camera enemy bars are drawn through and draws one bar with it in GUI pixels. The
 * caller gets the camera from enemyHealthBarCamera, must test it for null, and passes it to
 * drawEnemyHealthBar. That reads the stored setting at each draw, so a changed choice shows at the
 * next one. Only riding bars ask inView, so the fixed row casts no rays.
 */
#include "game/enemies/EnemyHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Gui.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"

namespace {
// Whether the line from the camera to the enemy is clear of the level's
// scenery: the first thing it meets is the enemy itself, or something that
// moves (a boat, the submarine), or nothing.
bool inView(const engine::Camera& camera, const engine::GameObject& enemy) {
    auto* physics = engine::Engine::current().module<engine::PhysicsWorld>();
    if (!physics) return true;
    const glm::vec3 from = camera.transform().position();
    const glm::vec3 to = enemy.transform().position();
    const float distance = glm::length(to - from);
    // At zero distance the division below would give the ray no direction.
    if (distance <= 0.0f) return true;
    uint32_t mask = engine::PhysicsWorld::kDefaultRaycastLayers;
    // Rounds in flight must not hide a bar, so their layers leave the mask; a negative index
    // cannot be shifted by.
    for (const char* layer : {SceneNames::Layer::Bullet, SceneNames::Layer::EnemyRound})
        if (const int l = engine::Layers::nameToLayer(layer); l >= 0) mask &= ~(1u << l);
    const auto hit = physics->raycast(from, (to - from) / distance, distance, mask, engine::QueryTriggers::Ignore);
    if (!hit || hit->rigidBody) return true;
    // The collider hit may sit on a child of the enemy, so the climb through the parents looks for
    // the enemy itself.
    for (const engine::Transform* t = &hit->gameObject->transform(); t; t = t->parent())
        if (&t->gameObject() == &enemy) return true;
    return false;
}
}  // namespace

const engine::Camera* enemyHealthBarCamera() {
    const GameManger* level = GameManger::instance.get();
    // With no level controller at all, the bars still draw through the top camera.
    if (level && level->buttonClick != GameState::ingameState) return nullptr;
    const engine::Camera* cam = nullptr;
    if (level && level->cam2) cam = level->cam2->getComponent<engine::Camera>();
    return cam ? cam : engine::Camera::topScreenCamera();
}

bool enemyHealthBarsOverEnemies() {
    return engine::Engine::current().settings().getInt(StoredKeys::EnemyBarsOverEnemies, 0) == 1;
}

void drawEnemyHealthBar(const EnemyHealthBar& bar, const engine::Camera& camera, const engine::GameObject& enemy,
                        float damage, const std::shared_ptr<engine::Texture>& redBar,
                        const std::shared_ptr<engine::Texture>& greenBar) {
    const glm::ivec2 screen = engine::Gui::screenSize();
    const glm::vec3 position = enemy.transform().position();
    const glm::vec3 at = camera.worldToScreenPoint(position, screen);
    // Behind the camera the projection mirrors the enemy onto the screen.
    if (at.z <= 0.0f) return;
    const float x = at.x - bar.xOffset;
    float top = static_cast<float>(screen.y) / bar.screenHeightPerTop;
    if (enemyHealthBarsOverEnemies()) {
        // Screen y counts from the bottom, the GUI's from the top.
        const glm::vec3 over = camera.worldToScreenPoint(position + glm::vec3(0, bar.heightAbove, 0), screen);
        if (over.z <= 0.0f || !inView(camera, enemy)) return;
        // On a screen 1080 high, over.y = 700 and a height of 20 give top = 360, so the bottom
        // edge lies at 380, the enemy's raised point.
        top = static_cast<float>(screen.y) - over.y - bar.height;
    }
    engine::Gui::setColor(engine::Color(255.0f, 0.0f, 0.0f, 1.0f));
    engine::Gui::drawTexture(engine::Rect(x, top, bar.width, bar.height), redBar);
    engine::Gui::setColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Drawn second from the same left edge, so red shows from the right as damage grows: 60 wide
    // with 45 damage leaves 15.
    engine::Gui::drawTexture(engine::Rect(x, top, bar.width - damage, bar.height), greenBar);
}
