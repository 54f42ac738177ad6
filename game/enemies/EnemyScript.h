#pragma once
// An enemy ship: it waits where the level placed it until the player's
// submarine comes within detectDistance, then chases it over the navigation
// mesh with its own NavMeshAgent; within gunBarrelDetectionDistance it turns
// its gun towards the submarine and fires its bullet template at its reload
// interval. Its first hit alerts the ships under "EnemyGroup", and those
// within 80 m of it join the chase for good. Damage comes by weapon word and
// submarine index; at 60 bar pixels the ship is wrecked, the kill is counted
// and paid into the stored "TotalCoins", and the object goes 2 s later. A
// health bar 60 × 20 pixels is drawn over it while the level is in play.
//
// Distances in metres, times in seconds of scaled game time.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Texture.h"

class EnemyScript : public engine::Component {
public:
    static constexpr float kHealthBarWidth = 60.0f;     // pixels; also the damage that wrecks the ship
    static constexpr float kHealthBarHeight = 20.0f;    // pixels
    static constexpr float kBarVisibleDistance = 150.0f;  // metres from the player
    static constexpr float kBarScreenHeightPerTop = 2.2f; // the bar's top edge: screen height / this
    static constexpr float kBarHeightAboveShip = 5.0f;    // metres: the bar's bottom edge, riding over the ship
    static constexpr float kAlertRadius = 80.0f;        // metres from the hit ship
    static constexpr float kAirStrikeDamage = 30.0f;
    static constexpr float kGunTurnRate = 5.0f;         // fraction of the way per second
    static constexpr double kWreckRemovalDelay = 2.0;   // seconds

    // What a round of the player's deck gun and machine gun takes off an
    // enemy of shield 1, by submarine index: the bigger boats hit harder.
    // Ships and emplacements copy these on creation; the garage shows them.
    static constexpr std::array<float, 6> kMainGunDamage = {60.0f, 120.0f, 180.0f, 240.0f, 300.0f, 360.0f};
    static constexpr std::array<float, 6> kMachineGunDamage = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};

    // Main-gun and machine-gun damage by submarine index, filled on creation.
    std::vector<float> playerShootingStrengthFromMissile;
    std::vector<float> playerShootingStrengthFromGun;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::NavMeshAgent> agent;
    std::string enemyBullet;  // template name; the copy must carry a float field "damageValue"
    engine::Ref<engine::GameObject> bulletRotationPoint;
    engine::Ref<engine::GameObject> bulletGemerationPoint;
    int detectDistance = 0;
    int gunBarrelDetectionDistance = 0;
    int reloadTime = 0;
    float enemyDistance = 0.0f;
    float tempTime = 0.0f;
    std::shared_ptr<engine::Texture> greenBar;  // the template sets the bar's pictures
    std::shared_ptr<engine::Texture> redBar;
    float greenBarWidth = 0.0f;  // damage taken, in bar pixels
    engine::Ref<engine::GameObject> enemyBulletObj;
    float enemyShootingStrength = 0.0f;
    float enemySheild = 0.0f;  // divides every damage taken; must be above 0
    bool dontMoveEnemyWhenInRange = false;
    bool inRange = false;
    bool enemyHit = false;
    engine::Ref<engine::GameObject> otherEnemy;
    bool onlyOnce = false;
    engine::Ref<engine::GameObject> crackSubmarine;
    engine::Ref<engine::GameObject> destroySubmarine;
    engine::Ref<engine::GameObject> dhumado;

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

    void moveEnemy();
    void fireBullet();
    void myStatus(engine::Ref<engine::GameObject> hitObj);
    void enemyHelathBar(std::string gunStatus);

    // 1000 for scene names containing "Level1" or "Level2", else 3000.
    static int killReward(const std::string& sceneName);

private:
    float damageFor(const std::string& gunStatus) const;
    void reportKill();
    void wreck();

    // Sunk: the wreck lies 2 s before it goes, and what strikes it then
    // counts for nothing.
    bool wrecked_ = false;
};
