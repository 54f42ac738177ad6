/*
 * Switches the machine gun's button between its two stored modes on a click and writes the choice
 * on a label. No copy of the mode is kept here: the click and show() both ask
 * SmallGunTrigger::tapToToggle, so the label and the gun follow one store.
 */
#include "game/player/SmallGunModeSwitch.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/StoredKeys.h"
#include "game/player/SmallGunTrigger.h"

void SmallGunModeSwitch::awake() {
    auto* button = getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("SmallGunModeSwitch: no Button on " + gameObject().name());
        return;
    }
    // Captured as a Ref and not as a bare pointer, so a click that comes after the component is
    // gone finds null and is ignored.
    engine::Ref<SmallGunModeSwitch> self(this);
    clickListener_ = button->onClick.addListener([self] {
        if (SmallGunModeSwitch* s = self.get(); s && s->isActiveAndEnabled()) s->SmallGunModeBtnClick();
    });
}

// Shown afresh each time the page opens: the store is what counts.
void SmallGunModeSwitch::onEnable() { show(); }

void SmallGunModeSwitch::onDestroy() {
    if (auto* button = getComponent<engine::Button>()) button->onClick.removeListener(clickListener_);
}

void SmallGunModeSwitch::SmallGunModeBtnClick() {
    // Stored before show() runs, since the label is read back from the settings.
    engine::Engine::current().settings().setInt(StoredKeys::SmallGunTapToggle, SmallGunTrigger::tapToToggle() ? 0 : 1);
    show();
}

void SmallGunModeSwitch::show() {
    if (auto* text = label.get()) text->text = SmallGunTrigger::tapToToggle() ? kTapLabel : kHoldLabel;
}

const engine::FieldTable& SmallGunModeSwitch::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<SmallGunModeSwitch>("SmallGunModeSwitch").field("label", &SmallGunModeSwitch::label).required();
    return table;
}
