/*
 * Switches between level pages by handing one helper two lists: the objects to show and those to
 * hide. Each click handler assumes the page it starts from is on show and touches only the objects
 * that differ between the two pages. The two tables publish the fields and handlers under string
 * names.
 */
#include "game/menus/ButtonFunction.h"

#include <initializer_list>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

namespace {

// A page's part that the scene left out is skipped; the rest still turns.
void show(std::initializer_list<const engine::Ref<engine::GameObject>*> on,
          std::initializer_list<const engine::Ref<engine::GameObject>*> off) {
    // Hiding comes first, so an object named in both lists would end up active.
    for (const auto* ref : off)
        if (engine::GameObject* o = ref->get()) o->setActive(false);
    for (const auto* ref : on)
        if (engine::GameObject* o = ref->get()) o->setActive(true);
}

}  // namespace

const engine::FieldTable& ButtonFunction::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<ButtonFunction>("ButtonFunction")
                                                .field("LevelGrp1", &ButtonFunction::LevelGrp1)
                                                .field("LevelGrp2", &ButtonFunction::LevelGrp2)
                                                .field("LevelGrp3", &ButtonFunction::LevelGrp3)
                                                .field("Nextbtn", &ButtonFunction::Nextbtn)
                                                .field("Nextbtn2", &ButtonFunction::Nextbtn2)
                                                .field("PreBtn", &ButtonFunction::PreBtn)
                                                .field("PreBtn2", &ButtonFunction::PreBtn2);
    return table;
}

// The table is built on the first call and shared by all instances. A handler has to be listed
// here to be found by its name.
const engine::MethodTable& ButtonFunction::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<ButtonFunction>()
                                                 .method("NextButtonClick", &ButtonFunction::NextButtonClick)
                                                 .method("PreviousButtonClick", &ButtonFunction::PreviousButtonClick)
                                                 .method("Next2ButtonClick", &ButtonFunction::Next2ButtonClick)
                                                 .method("PreBtn2Click", &ButtonFunction::PreBtn2Click);
    return table;
}

void ButtonFunction::NextButtonClick() { show({&LevelGrp2, &PreBtn, &Nextbtn2}, {&LevelGrp1, &Nextbtn}); }

void ButtonFunction::PreviousButtonClick() { show({&LevelGrp1, &Nextbtn}, {&LevelGrp2, &PreBtn, &Nextbtn2}); }

// Called from page 1, this would leave LevelGrp1 and Nextbtn active beside page 3, since neither
// is in its lists. PreBtn2Click swaps the same two lists, so it undoes this step exactly.
void ButtonFunction::Next2ButtonClick() { show({&PreBtn2, &LevelGrp3}, {&PreBtn, &Nextbtn2, &LevelGrp2}); }

void ButtonFunction::PreBtn2Click() { show({&PreBtn, &Nextbtn2, &LevelGrp2}, {&PreBtn2, &LevelGrp3}); }
