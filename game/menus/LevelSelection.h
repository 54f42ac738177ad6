#pragma once
// The level selection screen's controller (one a scene): paints the twenty
// level buttons unlocked (levels 1 to the stored unlocked count) or locked,
// opens a playable level through the loading page, trades coins for
// unlocking every level at once, and goes back to the garage on the back
// button or the back key. The buttons stay clickable when locked; a click on
// one is refused here.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class LevelSelection : public engine::Component {
public:
    static engine::Ref<LevelSelection> instance;

    // The game's levels: the count the unlock-all purchase stores.
    static constexpr int kLevelCount = 20;
    // Coins the unlock-all purchase costs; a balance must be more than this.
    static constexpr int kUnlockAllPrice = 300000;

    // One button a level, in level order (element i opens level i + 1). Each
    // carries an Image, and its first child a Text with the level's number.
    std::vector<engine::Ref<engine::GameObject>> LevelButton;
    // 0: the unlocked look of a level button, 1: the locked look.
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;
    // Shows the player's coins, as a plain number. May be absent.
    engine::Ref<engine::Text> totalCoins;
    // Shown only while a level is still locked. May be absent.
    engine::Ref<engine::GameObject> unlockAllLevelsBtn;
    // One row of stars a level, in level order, shown on open levels only:
    // its first children are the stars, lit up to the level's best grade. May be empty.
    std::vector<engine::Ref<engine::GameObject>> starRows;
    engine::Color litStar{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Color unlitStar{0.45f, 0.55f, 0.65f, 0.35f};

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void CheckForLocks();
    void SetUnlockedLevelCount(int totalUnlocked);
    // `_str` is the level's number, 1 to 20.
    void OnLevelClick(int _str);
    void OnBackClick();
    void UnlockALLLevels();
    // Lights each open level's stars from the best grades kept (BestStars).
    void ShowBestStars(int totalUnlocked);

private:
    void showCoins();
};
