/*
 * Checks that clicking the button flips the stored bar placement and that the label and
 * enemyHealthBarsOverEnemies() follow the store. Each case builds its own engine, so no stored
 * value leaks from one case into the next.
 */
#include "game/enemies/EnemyBarModeSwitch.h"

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StoredKeys.h"
#include "game/enemies/EnemyHealthBar.h"

namespace {

TEST(EnemyBarModeSwitch, EachClickFlipsTheStoredPlacementAndTheLabelShowsIt) {
    struct Case {
        int stored;  // -1: the key is absent
        const char* shown;
        int afterClick;
        const char* shownAfter;
    };
    // Only a stored 1 means over the ships. An absent key, 0 and 7 read as fixed, so a click from
    // 7 stores 1, not 0 or 8.
    for (const Case c : {Case{-1, "Enemy bars: fixed", 1, "Enemy bars: over ships"},
                         Case{0, "Enemy bars: fixed", 1, "Enemy bars: over ships"},
                         Case{1, "Enemy bars: over ships", 0, "Enemy bars: fixed"},
                         Case{7, "Enemy bars: fixed", 1, "Enemy bars: over ships"}}) {
        SCOPED_TRACE(c.stored);
        engine::Engine engine;
        if (c.stored >= 0) engine.settings().setInt(StoredKeys::EnemyBarsOverEnemies, c.stored);
        EXPECT_EQ(enemyHealthBarsOverEnemies(), c.stored == 1);
        auto& o = engine.world().createObject("EnemyBarModeButton");
        o.addComponent<engine::RectTransform>();
        auto& button = o.addComponent<engine::Button>();
        auto& label = engine.world().createObject("Label", &o.transform()).addComponent<engine::Text>();
        auto& toggle = o.addComponent<EnemyBarModeSwitch>();
        toggle.label = &label;
        // The label was assigned only after the component was added, so the object is switched off
        // and on to run its enabling with the label in place.
        o.setActive(false);
        o.setActive(true);  // the page opens
        EXPECT_EQ(label.text, c.shown);
        button.onClick.invoke();
        EXPECT_EQ(engine.settings().getInt(StoredKeys::EnemyBarsOverEnemies), c.afterClick);
        EXPECT_EQ(label.text, c.shownAfter);
        EXPECT_EQ(enemyHealthBarsOverEnemies(), c.afterClick == 1);
    }
}

}  // namespace
