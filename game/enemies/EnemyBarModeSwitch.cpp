#include "game/enemies/EnemyBarModeSwitch.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/core/StoredKeys.h"
#include "game/enemies/EnemyHealthBar.h"

void EnemyBarModeSwitch::awake() {
    auto* button = getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("EnemyBarModeSwitch: no Button on " + gameObject().name());
        return;
    }
    engine::Ref<EnemyBarModeSwitch> self(this);
    clickListener_ = button->onClick.addListener([self] {
        if (EnemyBarModeSwitch* s = self.get(); s && s->isActiveAndEnabled()) s->EnemyBarModeBtnClick();
    });
}

// Shown afresh each time the page opens: the store is what counts.
void EnemyBarModeSwitch::onEnable() { show(); }

void EnemyBarModeSwitch::onDestroy() {
    if (auto* button = getComponent<engine::Button>()) button->onClick.removeListener(clickListener_);
}

void EnemyBarModeSwitch::EnemyBarModeBtnClick() {
    engine::Engine::current().settings().setInt(StoredKeys::EnemyBarsOverEnemies, enemyHealthBarsOverEnemies() ? 0 : 1);
    show();
}

void EnemyBarModeSwitch::show() {
    if (auto* text = label.get()) text->text = enemyHealthBarsOverEnemies() ? kOverLabel : kRowLabel;
}

const engine::FieldTable& EnemyBarModeSwitch::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<EnemyBarModeSwitch>("EnemyBarModeSwitch")
                                                .field("label", &EnemyBarModeSwitch::label)
                                                .required();
    return table;
}
