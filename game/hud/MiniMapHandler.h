#pragma once
// The minimap: a north-up map (world +x to the map's local +x, world +z to
// its local +y, its local unit the map's radius) with one indicator for each
// listed enemy within mf_MiniMapDistance world units of the submarine, and
// the submarine's own indicator turned with its heading. Indicators come from
// a pool that grows with the enemy list and never shrinks; unused ones are
// parked far off the map. It stands still while the level is out of play.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class MiniMapHandler : public engine::Component {
public:
    // Where an unused indicator waits, in the map's local units.
    static constexpr glm::vec3 kParked{10000.0f, 100000.0f, 1.0f};
    // Depth of a shown enemy indicator in the map's local space.
    static constexpr float kIndicatorDepth = -0.5f;

    float mf_MiniMapDistance = 20.0f;                         // map range, world units
    std::vector<engine::Ref<engine::GameObject>> _EnemyArray;  // enemies shown; destroyed ones read as absent
    engine::Ref<engine::GameObject> mg_MapBase;               // the map; indicators are its children
    engine::Ref<engine::GameObject> mg_Player;                // the object tagged "Player", found at start
    engine::Ref<engine::GameObject> mg_PlayerIndicator;       // the submarine's indicator
    std::string mg_EnemyIndicator;                            // template of an enemy indicator
    std::optional<std::vector<engine::Ref<engine::GameObject>>> _arrEnemyIndicator;  // made on the first frame
    // With no enemies listed in the scene, the objects carrying these tags on
    // the first frame in play are listed, so a level's every ship and tower
    // shows without the designer naming each one.
    std::string enemyTags;  // separated by commas, e.g. "Enemy,StandingEnemy"

    void start() override;
    void lateUpdate() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer();
    // Grows the pool toward iTotalEnemies: all at once the first time, then
    // by half the shortfall (rounded up) a call, so a long list fills in over
    // a few frames.
    void CheckforTotalEnemies(int iTotalEnemies);

private:
    void addIndicator();
    bool listChecked_ = false;
};
