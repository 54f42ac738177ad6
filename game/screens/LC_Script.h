#pragma once
// The level-complete page: when it opens it counts up the ships sunk, then
// paces the kill coins and the coin total, filling its labels one after
// another, and leaves the level's reward (kills x the level's kill price +
// 2 x the seconds left) in the progress store for the level controller to
// credit. Its triple-coins button triples the kill coins into "TotalCoins".
//
// Labels, in lc_Coins order: 0 ships sunk, 1 kill coins (the tripled amount
// from the first press of 3x Coins on, at any moment), 2 time bonus, 3 the
// level's coin total.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/screens/CountUp.h"

class LC_Script : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    static constexpr int kLabels = 4;
    // The objects carrying the four labels (a Text each).
    std::vector<engine::Ref<engine::GameObject>> lc_Coins;
    // Ticks as the figures count; follows the sound switch. May be absent.
    engine::Ref<engine::AudioSource> tickSound;
    // The player's coins, kept up to date so the credit shows as it lands. May be absent.
    engine::Ref<engine::Text> balanceText;

    void onEnable() override;
    void update() override;
    void EnemiesKilled(int newValue);
    void coinsInCurrentLevel(int newValue);
    void totalCoins(int newValue);
    void Get3xCoins();

    // The kill line: "3 X 1000 " at 1000 a kill, "5X3000" at 3000.
    static std::string killLine(int kills, int price);
    // The bonus line: "65secs X 2".
    static std::string bonusLine(int secondsLeft);
    // The level's reward: kills x the level's kill price + 2 x the seconds left.
    static int reward(int kills, int killPrice, int secondsLeft);

private:
    // The count-ups' callbacks by name: each value becomes the figure shown.
    void killsCounted(float value);
    void coinsCounted(float value);
    void totalCounted(float value);
    void show(int slot, const std::string& text);
    void tick();
    screens::CountUp kills_, coins_, total_;
    int shownKills_ = -1;
    bool bonusShown_ = false;  // the last line ticks once, when it appears
    bool tripled_ = false;     // 3x Coins was pressed: line 1 holds the tripled coins
};
