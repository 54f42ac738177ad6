#pragma once
// The health bar an enemy draws over itself in the GUI pass, shared by ships
// and emplacements: a red back and, over it, what is left of the bar in its
// own picture. Its bottom edge sits at the point `heightAbove` metres over the
// enemy as the camera sees it; an enemy behind the camera shows none.

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Texture;
}  // namespace engine

struct EnemyHealthBar {
    float width;        // pixels: the full bar
    float height;       // pixels
    float heightAbove;  // metres over the enemy's position
    float xOffset;      // pixels the bar's left edge stands left of the enemy
};

// The camera the bars are drawn through: the level controller's cam2 when it
// has one, else the view on top (the binoculars' while they are up); null
// while the level is out of play or nothing draws onto the screen.
const engine::Camera* enemyHealthBarCamera();

void drawEnemyHealthBar(const EnemyHealthBar& bar, const engine::Camera& camera, const glm::vec3& position,
                        float damage, const std::shared_ptr<engine::Texture>& redBar,
                        const std::shared_ptr<engine::Texture>& greenBar);
