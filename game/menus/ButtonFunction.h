#pragma once
// Turns the level selection's three pages of level buttons. The page on
// show is whichever group is active; the scene opens on page 1 (the first
// group and the forward button on, everything else off), and each operation
// switches exactly the objects of one step, so it keeps no state of its own.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ButtonFunction : public engine::Component {
public:
    // The groups of level buttons on pages 1, 2 and 3.
    engine::Ref<engine::GameObject> LevelGrp1;
    engine::Ref<engine::GameObject> LevelGrp2;
    engine::Ref<engine::GameObject> LevelGrp3;
    // Forward from page 1, forward from page 2.
    engine::Ref<engine::GameObject> Nextbtn;
    engine::Ref<engine::GameObject> Nextbtn2;
    // Back from page 2, back from page 3.
    engine::Ref<engine::GameObject> PreBtn;
    engine::Ref<engine::GameObject> PreBtn2;

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    void NextButtonClick();      // page 1 to page 2
    void PreviousButtonClick();  // page 2 to page 1
    void Next2ButtonClick();     // page 2 to page 3
    void PreBtn2Click();         // page 3 to page 2
};
