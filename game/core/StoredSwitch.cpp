/*
 * Turns a button's click into a change of one stored setting and mirrors that setting in a label.
 * No copy of the choice is kept here: flip and show both read the store through isOn, so the label
 * follows what is stored.
 */
#include "game/core/StoredSwitch.h"

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"

bool StoredSwitch::isOn(std::string_view key) { return engine::Engine::current().settings().getInt(key, 0) == 1; }

void StoredSwitch::awake() {
    auto* button = getComponent<engine::Button>();
    if (!button) {
        engine::Log::error(fields().className() + ": no Button on " + gameObject().name());
        return;
    }
    // The listener holds a handle and tests it on each click, so it does nothing once the handle
    // is empty or the switch is disabled.
    engine::Ref<StoredSwitch> self(this);
    clickListener_ = button->onClick.addListener([self] {
        if (StoredSwitch* s = self.get(); s && s->isActiveAndEnabled()) s->flip();
    });
}

// Shown afresh each time the page opens: the store is what counts.
void StoredSwitch::onEnable() { show(); }

void StoredSwitch::onDestroy() {
    // The button is looked up again because awake may have found none, in which case no listener
    // was added.
    if (auto* button = getComponent<engine::Button>()) button->onClick.removeListener(clickListener_);
}

void StoredSwitch::flip() {
    engine::Engine::current().settings().setInt(key_, isOn(key_) ? 0 : 1);
    show();
}

void StoredSwitch::show() {
    if (auto* text = label.get()) text->text = std::string(isOn(key_) ? onLabel_ : offLabel_);
}

const engine::FieldTable& StoredSwitch::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<StoredSwitch>("StoredSwitch").field("label", &StoredSwitch::label).required();
    return table;
}
