#include <gtest/gtest.h>

#include "engine/core/FieldTable.h"
#include "engine/input/InputBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"

namespace {

// Key events queued by the test, delivered in the next frame's input phase.
struct Keys : engine::InputBackend {
    std::vector<std::pair<engine::Key, bool>> events;
    void poll(engine::Input& input, double) override {
        for (auto [k, down] : events) input.keyEvent(k, down);
        // Emptied once delivered, so an event arrives in one frame only; a key stays held because
        // no up event has followed, not because its press is repeated.
        events.clear();
    }
};

struct ShortcutFixture : ::testing::Test {
    engine::Engine engine;
    // Not owned: the engine takes over the backend, so this is good only as long as the engine
    // lives.
    Keys* keys = nullptr;
    engine::Button* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;

    ShortcutFixture() {
        auto backend = std::make_unique<Keys>();
        // Taken before the move, which leaves backend null.
        keys = backend.get();
        engine.setInputBackend(std::move(backend));
        engine::GameObject& o = engine.world().createObject("FireButton");
        button = &o.addComponent<engine::Button>();
        o.addComponent<engine::KeyShortcut>().key = "Space";
        button->onPointerDown.addListener([this] { ++downs; });
        button->onPointerUp.addListener([this] { ++ups; });
        button->onClick.addListener([this] { ++clicks; });
        engine.tick();
    }
    void press(engine::Key k, bool down) {
        keys->events.emplace_back(k, down);
        engine.tick();
    }
};

TEST_F(ShortcutFixture, TheKeyPressesHoldsAndReleasesTheButton) {
    press(engine::Key::Space, true);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0) << "held: no click yet, as a finger on the button";
    // No events are queued for these frames, so Space simply stays down.
    engine.runFrames(10);
    EXPECT_EQ(downs, 1) << "holding presses once";
    press(engine::Key::Space, false);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    // Down and up within one frame is still a whole press.
    keys->events = {{engine::Key::Space, true}, {engine::Key::Space, false}};
    engine.tick();
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ShortcutFixture, OtherKeysAnInactiveButtonOrOneNotInteractableDoNothing) {
    press(engine::Key::Return, true);
    press(engine::Key::Return, false);
    EXPECT_EQ(downs + clicks, 0);
    button->interactable = false;
    press(engine::Key::Space, true);
    press(engine::Key::Space, false);
    EXPECT_EQ(downs + clicks, 0);
    // Restored first, so that the inactive object is the only reason left for nothing to happen.
    button->interactable = true;
    button->gameObject().setActive(false);
    press(engine::Key::Space, true);
    press(engine::Key::Space, false);
    EXPECT_EQ(downs + clicks, 0);
}

TEST(KeyShortcut, ALevelFileMayNameOnlyAKeyTheEngineKnows) {
    const engine::FieldInfo* key = engine::KeyShortcut::fieldTable().find("key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->rangeProblem(std::string("Space")), "");
    // Begins with a known name, so a match on the prefix alone would wrongly accept it.
    EXPECT_NE(key->rangeProblem(std::string("Spacebar")), "");
}

}  // namespace
