/*
 * Switches on the throttle help as the component wakes, and puts the missile warning on the panel
 * when a handler is called by name through the method table.
 */
#include "game/screens/HelpManager.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "game/core/OptionalObject.h"

// Built on the first call and shared by every instance. Handlers are looked up by these strings,
// so they must stay in step with the scenes that bind them.
const engine::MethodTable& HelpManager::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<HelpManager>()
                                                 .method("EnemyLaunchedMissile", &HelpManager::EnemyLaunchedMissile)
                                                 .method("ScrollBarValueChange", &HelpManager::ScrollBarValueChange);
    return table;
}

void HelpManager::awake() {
    setActiveIfPresent(slidertextDummy, true);
    setActiveIfPresent(DummySlider, true);
}

void HelpManager::EnemyLaunchedMissile() {
    // Text and animator are tested separately, so a panel that has only one of them still reacts
    // with that one.
    if (auto* text = _helpTxt.get()) text->text = kMissileWarning;
    // The panel's pop-up has no trigger of its own name: the empty one is set,
    // which a controller without such a parameter reports and ignores.
    if (auto* animator = _helpAnimator.get()) animator->setTrigger("");
}

void HelpManager::ScrollBarValueChange() { engine::Log::debug("ScrollBar Value change..."); }

const engine::FieldTable& HelpManager::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<HelpManager>("HelpManager")
                                                .field("slidertextDummy", &HelpManager::slidertextDummy)
                                                .field("DummySlider", &HelpManager::DummySlider)
                                                .field("_helpTxt", &HelpManager::_helpTxt)
                                                .field("_helpAnimator", &HelpManager::_helpAnimator);
    return table;
}
