#pragma once
// The pause page's switch for the enemies' health bars: each click of the
// Button on its own object flips the stored "EnemyBarsOverEnemies" between a
// fixed row across the screen (absent or 0, the default) and bars that ride
// over their enemies (1), and its label shows the choice, "Enemy bars: fixed"
// or "Enemy bars: over ships". It listens to that Button by itself, so the
// click must not also be bound in the level file.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class EnemyBarModeSwitch : public engine::Component {
public:
    static constexpr std::string_view kRowLabel = "Enemy bars: fixed";
    static constexpr std::string_view kOverLabel = "Enemy bars: over ships";

    engine::Ref<engine::Text> label;  // shows the chosen placement

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void EnemyBarModeBtnClick();

private:
    void show();

    int clickListener_ = 0;
};
