/*
 * Drives the HUD's machine-gun button through its pointer events and checks that the gun, the
 * trigger and the looping sound agree after each event. A press passes through the trigger to the
 * gun, and the loop follows once frames have run. The stored setting decides what a press means:
 * with 1 a tap starts the gun and the next tap stops it, while an absent key or another value
 * means fire while held. The tests write that setting directly or flip it with the pause page's
 * switch, whose label is checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/player/SmallGunModeSwitch.h"
#include "game/player/SmallGunTrigger.h"
#include "game/player/VexTankGunController.h"
#include "game/services/SoundManager.h"

namespace {

// The level controller, the gun, the sound manager with its looping machine-gun
// source, the HUD's machine-gun button with the trigger on it, and the pause
// page's mode switch with its label.
class TriggerFixture : public ::testing::Test {
protected:
    // SetUp hands this object to the engine as a module. Members are destroyed in reverse order,
    // so standing before the engine lets it outlive the engine that uses it.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    VexTankGunController* gun = nullptr;
    engine::AudioSource* loop = nullptr;
    engine::Button* button = nullptr;
    SmallGunTrigger* trigger = nullptr;
    engine::Button* switchButton = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* pausePage = nullptr;

    void SetUp() override {
        engine.addModule(audio);
        // 500 samples at 1000 Hz make a clip of 0.5 s. The source has to loop, or the sound would
        // run out while a gun held over several events is still firing.
        audio.clips().add(std::make_shared<engine::AudioClip>("mg", 1000, 1, std::vector<float>(500, 0.1f)));
        auto scope = engine.world().construct();
        engine.world().createObject("GameManger").addComponent<GameManger>();
        auto& soundRoot = engine.world().createObject(SceneNames::Object::SoundManager);
        auto& sound = soundRoot.addComponent<SoundManager>();
        loop = &engine.world().createObject("MachineGun", &soundRoot.transform()).addComponent<engine::AudioSource>();
        loop->setClip(audio.clips().get("mg"));
        loop->setLoop(true);
        sound.MachinGunSource = loop;
        gun = &engine.world().createObject("Gun").addComponent<VexTankGunController>();

        auto& mgButton = engine.world().createObject("MachineGunButton");
        mgButton.addComponent<engine::RectTransform>();
        button = &mgButton.addComponent<engine::Button>();
        trigger = &mgButton.addComponent<SmallGunTrigger>();

        auto& page = engine.world().createObject("PausePage");
        // Closed before the switch is added below it, so the switch first becomes active when a
        // test opens the page.
        page.setActive(false);
        pausePage = &page;
        auto& modeButton = engine.world().createObject("SmallGunModeButton", &page.transform());
        modeButton.addComponent<engine::RectTransform>();
        switchButton = &modeButton.addComponent<engine::Button>();
        label = &engine.world().createObject("Label", &modeButton.transform()).addComponent<engine::Text>();
        modeButton.addComponent<SmallGunModeSwitch>().label = label;
    }

    bool gunFiring() const { return gun->smallGunFireStatus; }
};

// The test reads both strings with the same index, so firing needs one digit for each letter of
// events.
struct PressCase {
    const char* name;
    int stored;          // the stored mode; -1 leaves the key absent
    const char* events;  // D: press, U: release, S: flip the mode with the pause page's switch
    const char* firing;  // after each event: 1 the gun fires, 0 it does not
};

class TriggerPresses : public TriggerFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TriggerPresses, PressesBecomeTheLevelControllersRelaysAndTheLoopFollowsTheGun) {
    const PressCase& c = GetParam();
    // The mode is stored before the first tick, so the components start with it in place. A
    // negative value writes nothing, which tests the absent key itself and not a stored default.
    if (c.stored >= 0) engine.settings().setInt(StoredKeys::SmallGunTapToggle, c.stored);
    engine.tick();
    const std::string events = c.events;
    for (size_t i = 0; i < events.size(); ++i) {
        switch (events[i]) {
            case 'D': button->onPointerDown.invoke(); break;
            case 'U': button->onPointerUp.invoke(); break;
            case 'S':
                // The page is open just for the click and closed again before frames run, so the
                // gun is then checked under normal play.
                pausePage->setActive(true);
                switchButton->onClick.invoke();
                pausePage->setActive(false);
                break;
        }
        // Past the gun's half-second interval, so that a firing gun has fired and started its loop.
        engine.runFrames(31);
        const bool expected = c.firing[i] == '1';
        EXPECT_EQ(gunFiring(), expected) << "after event " << i << " (" << events[i] << ")";
        EXPECT_EQ(trigger->firing(), expected) << "after event " << i;
        EXPECT_EQ(loop->isPlaying(), expected) << "the loop plays exactly while the gun fires, event " << i;
    }
}

// Tap mode, "DUDUDU" to "110011": the first press starts the gun, its release changes nothing, the
// second press stops it and the third starts it again. In "DUSDUDU" the gun runs on through the
// switch to held, the next press stops it, and from then on it fires just between press and
// release. In "DSUDU" the release after the switch stops the gun, and the following tap leaves it
// running.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPresses,
    ::testing::Values(PressCase{"HeldByDefault", -1, "DUDU", "1010"},
                      PressCase{"HeldWhenStoredZero", 0, "DU", "10"},
                      PressCase{"HeldForAnyOtherValue", 2, "DUD", "101"},
                      PressCase{"TapStartsAndTheNextTapStops", 1, "DUDUDU", "110011"},
                      // Switched to held while a tap has it running: the next press stops it...
                      PressCase{"TapThenSwitchedToHeld", 1, "DUSDUDU", "1110010"},
                      // ...and switched to tap while held, the release still lets go.
                      PressCase{"HeldThenSwitchedToTap", 0, "DSUDU", "11011"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tap mode is used because the gun then runs with no finger on the button, so no release would
// come to stop it. A pause or the loss of the button has to do so.
TEST_F(TriggerFixture, AGunStartedByATapStopsWhenTheGamePausesOrTheButtonGoes) {
    engine.settings().setInt(StoredKeys::SmallGunTapToggle, 1);
    engine.tick();
    button->onPointerDown.invoke();
    button->onPointerUp.invoke();
    engine.tick();
    ASSERT_TRUE(loop->isPlaying());
    // A time scale of 0 is the pause. One tick is enough for both the gun and its loop to be off.
    engine.time().setTimeScale(0.0f);
    engine.tick();
    EXPECT_FALSE(gunFiring());
    EXPECT_FALSE(loop->isPlaying()) << "no machine-gun loop over the pause page";
    engine.time().setTimeScale(1.0f);
    engine.runFrames(5);
    EXPECT_FALSE(gunFiring()) << "resuming does not start it again";

    // This press must start the gun. Had the pause silenced it but left it counted as running, the
    // same press would be taken as the stopping tap.
    button->onPointerDown.invoke();
    engine.tick();
    ASSERT_TRUE(gunFiring());
    // Hiding the button sends no pointer release, so the stop has to come from the deactivation
    // itself.
    button->gameObject().setActive(false);
    engine.tick();
    EXPECT_FALSE(gunFiring());
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(TriggerFixture, TheSwitchFlipsTheStoredModeAndItsLabelShowsIt) {
    engine::GameObject& page = *pausePage;
    engine.tick();
    page.setActive(true);
    EXPECT_EQ(label->text, SmallGunModeSwitch::kHoldLabel) << "absent key: held";
    // The literal pins the wording the player reads, which a comparison with the constant alone
    // would let change unnoticed.
    EXPECT_EQ(label->text, "Machine gun: hold");
    switchButton->onClick.invoke();
    // The fallback of -1 is neither mode, so these reads also prove that the click really wrote
    // the key.
    EXPECT_EQ(engine.settings().getInt(StoredKeys::SmallGunTapToggle, -1), 1);
    EXPECT_EQ(label->text, "Machine gun: tap");
    switchButton->onClick.invoke();
    EXPECT_EQ(engine.settings().getInt(StoredKeys::SmallGunTapToggle, -1), 0);
    EXPECT_EQ(label->text, "Machine gun: hold");

    // Another value stored behind its back reads as held, and the page shows
    // the store afresh each time it opens.
    page.setActive(false);
    engine.settings().setInt(StoredKeys::SmallGunTapToggle, 1);
    page.setActive(true);
    EXPECT_EQ(label->text, "Machine gun: tap");
    page.setActive(false);
    // 7 is neither mode and reads as held. The click below must therefore store 1; it picks the
    // opposite of the mode in force, not of the raw number.
    engine.settings().setInt(StoredKeys::SmallGunTapToggle, 7);
    page.setActive(true);
    EXPECT_EQ(label->text, "Machine gun: hold");
    switchButton->onClick.invoke();
    EXPECT_EQ(engine.settings().getInt(StoredKeys::SmallGunTapToggle, -1), 1) << "from held, a click chooses tap";
}

}  // namespace
