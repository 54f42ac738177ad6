/*
 * Drives the tutorial by switching prompts and scaling controls, partly from what update observes
 * and partly from methods called by name. Two latches carry the state between frames:
 * bulletFirePress is raised by hideBulletText and lowered once the field is clear, while onlyOnce
 * limits the reaction to a named enemy to one pass per aim. awake stops the countdown, and
 * joyStickBtn sets it going through showTimmerText. Prompts and controls go through slot helpers
 * that skip an empty slot, so a scene can leave out pieces without breaking the sequence.
 */
#include "game/screens/TutorialScript.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

std::string TutorialScript::enemyName;

namespace {
// The lists are filled from outside through the field table, so their length need not be kSlots.
// An index past the end gives null just as an unset slot does: slot 8 of a list of 8 is skipped,
// not read.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& slots, size_t i) {
    return i < slots.size() ? slots[i].get() : nullptr;
}
}  // namespace

// The strings are what callers by name rely on: popIn passes "showMoveTo" as text, so renaming a
// method means changing its entry here and each such string. The table is static, built on the
// first call and shared by all instances.
const engine::MethodTable& TutorialScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<TutorialScript>()
                                                 .method("joyStickBtn", &TutorialScript::joyStickBtn)
                                                 .method("showTimmerText", &TutorialScript::showTimmerText)
                                                 .method("hideBulletText", &TutorialScript::hideBulletText)
                                                 .method("hideMissileText", &TutorialScript::hideMissileText)
                                                 .method("showBulletFire", &TutorialScript::showBulletFire)
                                                 .method("showMissileBtn", &TutorialScript::showMissileBtn)
                                                 .method("showMoveTo", &TutorialScript::showMoveTo);
    return table;
}

void TutorialScript::showPrompt(size_t slot, bool shown) const {
    if (engine::GameObject* prompt = at(tutorialObjs, slot)) prompt->setActive(shown);
}

// Controls are revealed by scale, not activation, so one that is inactive stays inactive here.
// Repeating the call changes nothing, which lets several branches of update reveal the same slot.
void TutorialScript::reveal(size_t slot) const {
    if (engine::GameObject* control = at(buttonObjs, slot)) control->transform().setLocalScale(glm::vec3(1.0f));
}

// Grows a control to full width and height; its depth scale is left alone, as
// a flat control's depth means nothing and a 3D marker keeps its own.
void TutorialScript::popIn(size_t slot, const char* onComplete) {
    engine::GameObject* control = at(buttonObjs, slot);
    if (!control) return;
    engine::VectorTween grow;
    grow.value = glm::vec3(1.0f, 1.0f, control->transform().localScale().z);
    grow.delay = kPopInDelay;
    grow.duration = kPopInDuration;
    grow.ease = engine::Ease::EaseOutExpo;
    // A null name leaves the tween without a callback. Otherwise the target is this component's
    // own object, not the control that grows, because the named method belongs to this class.
    if (onComplete) {
        grow.onComplete = onComplete;
        grow.callbackTarget = &gameObject();
    }
    engine::Engine::current().tweens().scaleTo(*control, grow);
}

void TutorialScript::awake() {
    // Both controls grow together, but only the second reports back, so showMoveTo runs once,
    // about 1.5 + 0.8 = 2.3 seconds of game time after this.
    popIn(2, nullptr);
    popIn(3, "showMoveTo");
    // The countdown waits until the player has steered for the first time.
    if (GameManger* level = GameManger::instance.get()) level->isTutorialFinish = false;
}

void TutorialScript::update() {
    // Active ships only: a standing emplacement does not keep the field from being clear.
    auto shipsLeft = [this] { return world().findAllWithTag(SceneNames::Tag::Enemy).size(); };
    // The flag is tested first, so the search through the world's objects is made only after the
    // gun has fired.
    if (bulletFirePress && shipsLeft() == 0) {
        showPrompt(0, true);
        showPrompt(3, false);
        reveal(0);
        reveal(1);
        // Lowering the flag keeps this block from repeating each frame on an empty field, and lets
        // showBulletFire bring up its prompt again.
        bulletFirePress = false;
    }
    // Runs on the first update that finds a name set. The names themselves are not compared: the
    // latch opens again only after an update has seen the name empty.
    if (!enemyName.empty() && !onlyOnce) {
        // Counted once so that the branches judge the same number. With two ships the machine gun
        // prompt is requested, with three or more the missile prompt, and with one only prompt 4
        // is hidden and controls 4 and 5 shown.
        const size_t n = shipsLeft();
        if (n == 1) {
            showPrompt(4, false);
            reveal(4);
            reveal(5);
        } else if (n == 2) {
            reveal(4);
            reveal(5);
            reveal(6);
            showBulletFire();
        } else if (n >= 3) {
            reveal(4);
            reveal(5);
            showMissileBtn();
            showPrompt(1, false);
        }
        // Set even when the count was 0 and no branch ran, so the search is not repeated while the
        // same aim lasts.
        onlyOnce = true;
    }
    // The aim left the enemy: the next one is met afresh, with the count of that moment.
    if (enemyName.empty() && onlyOnce) onlyOnce = false;
}

void TutorialScript::joyStickBtn() {
    if (engine::GameObject* trigger = isStopTrigger.get()) trigger->setActive(true);
    reveal(8);
    showTimmerText();
}

void TutorialScript::showTimmerText() {
    showPrompt(0, false);
    showPrompt(5, true);
    // Every call starts the countdown over from the level's full time.
    if (GameManger* level = GameManger::instance.get()) {
        // The cast drops the fraction, so a start at 12.9 seconds is stored as 12. The start time
        // is written before the flag that lets the countdown run.
        level->start_time = static_cast<int>(world().time().time());
        level->isTutorialFinish = true;
    }
}

void TutorialScript::hideBulletText() {
    showPrompt(3, false);
    bulletFirePress = true;
}

void TutorialScript::hideMissileText() { showPrompt(2, false); }

void TutorialScript::showBulletFire() {
    // Once the gun has been fired the player needs no hint, so the request is ignored until update
    // lowers the flag.
    if (!bulletFirePress) showPrompt(3, true);
}

void TutorialScript::showMissileBtn() { showPrompt(2, true); }

void TutorialScript::showMoveTo() { showPrompt(1, true); }

const engine::FieldTable& TutorialScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<TutorialScript>("TutorialScript")
                                                .field("tutorialObjs", &TutorialScript::tutorialObjs)
                                                .field("buttonObjs", &TutorialScript::buttonObjs)
                                                .field("isStopTrigger", &TutorialScript::isStopTrigger)
                                                .field("onlyOnce", &TutorialScript::onlyOnce)
                                                .field("bulletFirePress", &TutorialScript::bulletFirePress);
    return table;
}
