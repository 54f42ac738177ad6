/*
 * Turns a slider value into a virtual input axis, and adds bubbles, sounds and a panel picture as
 * feedback. HandleInput writes the axis and spawns the effect at the moment it is called, while
 * update runs every frame and touches only the picture. Both scan the same seven submarine
 * references, one for the first active boat and the other for any boat that is deep enough. An
 * absent submarine, bar or picture is skipped.
 */
#include "game/player/InputAxisScrollbar.h"

#include "engine/core/FieldTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/OptionalObject.h"
#include "game/services/SoundManager.h"

const engine::MethodTable& InputAxisScrollbar::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<InputAxisScrollbar>()
            .method("HandleInput", &InputAxisScrollbar::HandleInput)
            .method("SetSlider", &InputAxisScrollbar::SetSlider);
    return table;
}

// Empty references stay in the array as null, so callers must test each entry. The order matters
// to HandleInput, which takes the first active one if several are active.
std::array<engine::GameObject*, 7> InputAxisScrollbar::submarines() const {
    return {submarine1.get(), submarine2.get(), submarine3.get(), submarine4.get(),
            submarine5.get(), submarine6.get(), submarine7.get()};
}

void InputAxisScrollbar::HandleInput(float value) {
    engine::Engine& e = engine::Engine::current();
    // Stretches 0 to 1 onto -1 to 1: 0.25 gives -0.5 and 0.5 gives 0. It comes before the early
    // returns, so the axis is written even with no bar or no active submarine.
    e.input().virtualInput().setAxis(axis, 2.0f * value - 1.0f);
    engine::Scrollbar* bar = handle.get();
    // The feedback goes by the bar's own value, not the argument, and a bar at exactly 0.5 gives
    // none.
    if (!bar || bar->value() >= 0.5f) return;
    engine::GameObject* diving = nullptr;
    for (engine::GameObject* sub : submarines())
        if (sub && sub->activeSelf()) {
            diving = sub;
            break;
        }
    if (!diving) return;
    // Each call in the lower half makes its own copy with its own five-second life, so copies can
    // overlap while the slider moves.
    if (engine::GameObject* bubbles = e.instantiate(bubblesParticles, diving->transform().position(),
                                                    glm::quat(1, 0, 0, 0), &diving->transform()))
        world().destroy(*bubbles, kBubblesLifetime);
    // Tested only after the bubbles are made, so switching sound off silences the dive but keeps
    // the effect.
    if (!SoundManager::isSoundOn()) return;
    if (SoundManager* sound = SoundManager::instance.get()) {
        if (auto* dive = sound->dubkiSound.get()) dive->play();
        if (auto* fizz = sound->BubblesParticleSound.get()) fizz->play();
    }
}

void InputAxisScrollbar::SetSlider() {
    if (engine::Scrollbar* bar = handle.get()) {
        bar->setValue(0.5f);
        // A bar with steps can snap the middle downwards; the prompt then asks
        // the player to set the throttle again.
        if (const float value = bar->value(); value < 0.5f) {
            engine::Log::debug("Handle value :" + std::to_string(value));
            setActiveIfPresent(SliderText2, true);
        }
    }
    // These four switches do not depend on the bar, so the prompts move on even when `handle` is
    // empty.
    setActiveIfPresent(AttackbtnDummy, true);
    setActiveIfPresent(AttacktxtDummy, true);
    setActiveIfPresent(slidertxtDummy, false);
    setActiveIfPresent(SliderbtnDummy, false);
}

void InputAxisScrollbar::update() {
    engine::Log::trace("Hey Update..................................!");  // every frame
    // Reads a bar on this same object, not `handle`. This step only shows the picture and the loop
    // below only hides it, so depth wins: at 0.8 with a boat at y 20 it ends hidden, with all
    // boats at y 30 shown. When neither applies it keeps its last state.
    if (auto* own = getComponent<engine::Scrollbar>(); own && own->value() > 0.5f)
        if (auto* dots = bubblesDotsImg.get()) dots->setActive(true);
    // Checked active or not, the seventh first, as the panel always has.
    std::array<engine::GameObject*, 7> order = {submarine7.get(), submarine1.get(), submarine2.get(), submarine3.get(),
                                                submarine4.get(), submarine5.get(), submarine6.get()};
    for (engine::GameObject* sub : order) {
        // One boat below the limit is enough, so the scan stops there; a boat at exactly 27 does
        // not count.
        if (sub && sub->transform().position().y < kBubblePictureDepth) {
            if (auto* dots = bubblesDotsImg.get()) dots->setActive(false);
            break;
        }
    }
}

const engine::FieldTable& InputAxisScrollbar::fieldTable() {
    // Built on the first call and shared by all sliders, since it holds pointers to members and
    // not one slider's values.
    static const engine::FieldTable table = engine::FieldTable::of<InputAxisScrollbar>("InputAxisScrollbar")
                                                .field("axis", &InputAxisScrollbar::axis)
                                                .field("handle", &InputAxisScrollbar::handle)
                                                .field("bubblesParticles", &InputAxisScrollbar::bubblesParticles)
                                                .field("submarine1", &InputAxisScrollbar::submarine1)
                                                .field("submarine2", &InputAxisScrollbar::submarine2)
                                                .field("submarine3", &InputAxisScrollbar::submarine3)
                                                .field("submarine4", &InputAxisScrollbar::submarine4)
                                                .field("submarine5", &InputAxisScrollbar::submarine5)
                                                .field("submarine6", &InputAxisScrollbar::submarine6)
                                                .field("submarine7", &InputAxisScrollbar::submarine7)
                                                .field("bubblesDotsImg", &InputAxisScrollbar::bubblesDotsImg)
                                                .field("SliderText2", &InputAxisScrollbar::SliderText2)
                                                .field("AttacktxtDummy", &InputAxisScrollbar::AttacktxtDummy)
                                                .field("AttackbtnDummy", &InputAxisScrollbar::AttackbtnDummy)
                                                .field("slidertxtDummy", &InputAxisScrollbar::slidertxtDummy)
                                                .field("SliderbtnDummy", &InputAxisScrollbar::SliderbtnDummy);
    return table;
}
