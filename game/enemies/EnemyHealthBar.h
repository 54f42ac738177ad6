#pragma once
// The health bar an enemy draws in the GUI pass, shared by ships and
// emplacements: a red back and, over it, what is left of the bar in its own
// picture. Its left edge stands `xOffset` pixels left of the enemy as the
// camera sees it. By default only x follows the enemy: the bar's top edge is
// at the screen height divided by `screenHeightPerTop`, a fixed row. With the
// stored setting EnemyBarsOverEnemies the bar rides over the enemy instead,
// its bottom edge `heightAbove` metres over it, and shows only while the
// enemy is in view, not behind the land or a wall. Either way an enemy
// behind the camera shows none.

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class Texture;
}  // namespace engine

struct EnemyHealthBar {
    float width;               // pixels: the full bar
    float height;              // pixels
    float screenHeightPerTop;  // the fixed row: top edge at screen height / this, from the top
    float heightAbove;         // metres over the enemy's position, riding over it
    float xOffset;             // pixels the bar's left edge stands left of the enemy
};

// The camera the bars are drawn through: the level controller's cam2 when it
// has one, else the view on top (the binoculars' while they are up); null
// while the level is out of play or nothing draws onto the screen.
const engine::Camera* enemyHealthBarCamera();

// Whether the player chose bars that ride over their enemies (stored; off
// unless set).
bool enemyHealthBarsOverEnemies();

void drawEnemyHealthBar(const EnemyHealthBar& bar, const engine::Camera& camera, const engine::GameObject& enemy,
                        float damage, const std::shared_ptr<engine::Texture>& redBar,
                        const std::shared_ptr<engine::Texture>& greenBar);
