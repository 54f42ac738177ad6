#pragma once
// The title screen's controller: shows the coin balance, starts the menu
// music, opens the garage on Play and runs the exit prompt on the back key
// (time stops and the scene's sound manager is switched off while it is up);
// while the rating panel is open the back key closes that instead.
// One per menu scene, published in `instance` while it lives.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MenuManager : public engine::Component {
public:
    static engine::Ref<MenuManager> instance;

    // The menu's interface pieces; element 9 carries the fade that reveals the menu.
    std::vector<engine::Ref<engine::GameObject>> menuUI = std::vector<engine::Ref<engine::GameObject>>(5);
    engine::Ref<engine::Text> totalCoins;      // shows the balance
    engine::Ref<engine::GameObject> exitPanel;  // the quit prompt with Yes and No

    void start() override;
    void update() override;
    void onDestroy() override;

    // "Play" opens the garage at once; any other name is ignored.
    void OnClick(std::string str);
    void ExitPanelYesButton();
    void ExitPanelNoButton();
    // A frame later, switches on the fade of menuUI[9]; harmless to run twice.
    engine::Coroutine initUI();
    // A frame later, asks the sound manager for three impacts 0.7, 1.3 and 1.9 s on.
    engine::Coroutine onTweenComplete();

    // The object named "SoundManager" found at start; null before.
    engine::GameObject* soundStagepiece() const { return allSoundsStagepiece.get(); }

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    void closeExitPanel();
    void openExitPanel();

    engine::Ref<engine::GameObject> allSoundsStagepiece;
};
