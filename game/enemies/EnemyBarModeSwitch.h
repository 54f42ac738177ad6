#pragma once
// The pause page's switch for the enemies' health bars: it flips the stored
// "EnemyBarsOverEnemies" between a fixed row across the screen (absent or 0,
// the default) and bars that ride over their enemies (1), and its label shows
// the choice, "Enemy bars: fixed" or "Enemy bars: over ships".

#include <string_view>

#include "game/core/StoredKeys.h"
#include "game/core/StoredSwitch.h"

class EnemyBarModeSwitch : public StoredSwitch {
public:
    static constexpr std::string_view kRowLabel = "Enemy bars: fixed";
    static constexpr std::string_view kOverLabel = "Enemy bars: over ships";

    EnemyBarModeSwitch() : StoredSwitch(StoredKeys::EnemyBarsOverEnemies, kRowLabel, kOverLabel) {}

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void EnemyBarModeBtnClick() { flip(); }
};
