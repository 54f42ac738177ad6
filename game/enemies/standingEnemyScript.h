#pragma once
// A fixed enemy emplacement: it never moves or turns. While the player's
// submarine is nearer than detectDistance it fires its bullet template from
// its muzzle at its reload interval, and with every shot it records where
// the submarine is and, 9 s later, drops its missile template onto the
// latest recorded spot from 20 m above. It takes damage by weapon word and
// submarine index as the ships do (an air strike's 30 is divided by the
// shield in whole numbers); at 60 bar pixels it simply disappears: no kill,
// no coins, no wreck. A health bar 60 × 20 pixels is drawn over it while the
// level is in play.
//
// Distances in metres, times in seconds of scaled game time.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

class standingEnemyScript : public engine::Component {
public:
    static constexpr float kHealthBarWidth = 60.0f;       // pixels; also the damage that removes it
    static constexpr float kHealthBarHeight = 20.0f;      // pixels
    static constexpr float kBarVisibleDistance = 150.0f;  // metres from the player
    static constexpr float kBarScreenHeightPerTop = 2.6f; // the bar's top edge: screen height / this
    static constexpr float kBarHeightAbove = 5.0f;        // metres: the bar's bottom edge, riding over it
    static constexpr int kAirStrikeDamage = 30;
    static constexpr double kMissileDelay = 9.0;   // seconds from a shot to its missile
    static constexpr float kMissileHeight = 20.0f;  // metres above the recorded position

    engine::Ref<engine::GameObject> bulletGenerationPoint;  // the muzzle
    std::string enemyBullet;   // template name; its damage is its own
    std::string enemyMissile;  // template name; dropped in the template's own rotation
    engine::Ref<engine::GameObject> player;
    int reloadTime = 0;
    float tempTime = 0.0f;
    float enemyDistance = 0.0f;
    glm::vec3 playerPos{0.0f};  // the submarine's position at the latest shot
    engine::Ref<engine::GameObject> enemyBulletObj;  // the missile dropped last
    float enemyShootingStrength = 0.0f;  // damage of each missile
    int detectDistance = 0;
    std::shared_ptr<engine::Texture> greenBar;
    std::shared_ptr<engine::Texture> redBar;
    float greenBarWidth = 0.0f;  // damage taken, in bar pixels
    // Main-gun and machine-gun damage by submarine index, filled on creation.
    std::vector<float> playerShootingStrengthFromMissile;
    std::vector<float> playerShootingStrengthFromGun;
    int enemySheild = 0;  // divides every damage taken; 1 or more

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

    void fireBullet();
    engine::Coroutine callMissileToHitTank();
    void enemyHelathBar(std::string gunStatus);

private:
    float damageFor(const std::string& gunStatus) const;
};
