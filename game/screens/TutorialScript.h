#pragma once
// The tutorial level's prompt driver. It pops in the first controls, holds the
// level's countdown until the player first steers, and reveals or hides the
// prompts and highlighted controls as the player aims at ships, fires and
// clears the field. It also owns the run-wide name of the enemy in the sights.
//
// Prompt slots (tutorialObjs, switched by activation): 0 field clear, 1 first
// steering, 2 missile, 3 machine gun, 4 hidden once one ship is left, 5 the
// countdown. Control slots (buttonObjs, revealed by a scale of 1): 2 and 3 pop
// in at the start, 8 on steering, 4 and 5 on any aim, 6 on the aim with two
// ships left, 0 and 1 when the field is clear. A slot may be left empty.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TutorialScript : public engine::Component {
public:
    // The name of the enemy in the sights, or empty; empty when the run
    // starts. The aiming camera writes it, the crosshair and the tutorial read it.
    static std::string enemyName;

    static constexpr size_t kSlots = 10;
    static constexpr double kPopInDelay = 1.5;     // seconds of game time before the first controls grow
    static constexpr double kPopInDuration = 0.8;  // seconds of game time they take to reach full size

    std::vector<engine::Ref<engine::GameObject>> tutorialObjs = std::vector<engine::Ref<engine::GameObject>>(kSlots);
    std::vector<engine::Ref<engine::GameObject>> buttonObjs = std::vector<engine::Ref<engine::GameObject>>(kSlots);
    // The stop-here trigger on the route, armed by the first steering.
    engine::Ref<engine::GameObject> isStopTrigger;
    bool onlyOnce = false;         // the current aim at an enemy has been handled
    bool bulletFirePress = false;  // the machine gun fired since its prompt was last cleared

    void awake() override;
    void update() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void joyStickBtn();
    void showTimmerText();
    void hideBulletText();
    void hideMissileText();
    void showBulletFire();
    void showMissileBtn();
    void showMoveTo();

private:
    void showPrompt(size_t slot, bool shown) const;
    void reveal(size_t slot) const;
    void popIn(size_t slot, const char* onComplete);
};
