/*
 * Picks the camera that enemy health bars are seen through and draws one bar in GUI pixels. A
 * caller first asks for the camera, skips drawing when it gets null, and then passes that camera
 * in with the enemy's position and the damage so far. The bar is two textures on the same top left
 * corner, so the order of drawing decides what shows.
 */
#include "game/enemies/EnemyHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Gui.h"
#include "game/core/GameManger.h"

const engine::Camera* enemyHealthBarCamera() {
    const GameManger* level = GameManger::instance.get();
    // The state is checked only when a level controller exists; a scene without one goes on to the
    // top screen camera.
    if (level && level->buttonClick != GameState::ingameState) return nullptr;
    const engine::Camera* cam = nullptr;
    if (level && level->cam2) cam = level->cam2->getComponent<engine::Camera>();
    return cam ? cam : engine::Camera::topScreenCamera();
}

void drawEnemyHealthBar(const EnemyHealthBar& bar, const engine::Camera& camera, const glm::vec3& position,
                        float damage, const std::shared_ptr<engine::Texture>& redBar,
                        const std::shared_ptr<engine::Texture>& greenBar) {
    const glm::ivec2 screen = engine::Gui::screenSize();
    // Screen y counts from the bottom, the GUI's from the top.
    const glm::vec3 over = camera.worldToScreenPoint(position + glm::vec3(0, bar.heightAbove, 0), screen);
    // The projected z is the depth in front of the camera; a point at or behind it would still
    // give x and y, and so a stray bar.
    if (over.z <= 0.0f) return;
    const float x = camera.worldToScreenPoint(position, screen).x - bar.xOffset;
    // GUI rectangles are placed by their top edge: with a screen 720 high, over.y 500 and height
    // 20, top is 200 and the bottom edge 220, which is 720 - 500.
    const float top = static_cast<float>(screen.y) - over.y - bar.height;
    engine::Gui::setColor(engine::Color(255.0f, 0.0f, 0.0f, 1.0f));
    engine::Gui::drawTexture(engine::Rect(x, top, bar.width, bar.height), redBar);
    engine::Gui::setColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Damage is in bar pixels, so 15 off a width of 60 leaves 45 of green and uncovers 15 of red
    // at the right end.
    engine::Gui::drawTexture(engine::Rect(x, top, bar.width - damage, bar.height), greenBar);
}
