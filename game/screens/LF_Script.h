#pragma once
// The level-failed page: it says why the level was lost, counts up the ships
// sunk, paces the kill coins, leaves 1000 a kill in the progress store (the
// level controller credits it on the first two levels) and ends with the
// upgrade hint.
//
// Labels, in lf_Coins order: 0 ships sunk, 1 kill coins, 2 the upgrade hint.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/screens/CountUp.h"

class LF_Script : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    static constexpr int kLabels = 3;
    static constexpr int kKillPrice = 1000;  // every level, on this page
    static constexpr const char* kUpgradeHint = "Upgrade Your Submarine to Complete this Level";
    static constexpr const char* kTimeUp = "Time ran out before you reached the goal";
    static constexpr const char* kSunk = "Your submarine was sunk";
    // The level's reward on this page: kKillPrice a kill.
    static int reward(int kills);

    // The objects carrying the three labels (a Text each).
    std::vector<engine::Ref<engine::GameObject>> lf_Coins;
    // Says why the level was lost. May be absent.
    engine::Ref<engine::Text> reasonText;
    engine::Ref<engine::AudioSource> tickSound;

    void onEnable() override;
    void EnemiesKilled(int newValue);
    void coinsInCurrentLevel(int newValue);
    void totalCoins(int newValue);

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
};
