/*
 * Checks sharing the game's store link and the rating panel, using the engine's recording share
 * sheet and URL opener, so requests are read back as data. The fixture builds the menu, the panel
 * and the sharing component and runs one tick before each test. Sharing is put off to the end of
 * the frame and needs a tick to show up, while the rating calls take effect at once. Opening the
 * panel stops game time and the menu's sound, and both ways out of it, later and rate, have to
 * bring them back.
 */
#include "game/services/Sharing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MenuManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

// The menu's controller with its sound manager, and the sharing component
// with its rating panel, as the menu scene has them.
class SharingTest : public ::testing::Test, protected menutest::MenuFixture {
protected:
    Sharing* sharing = nullptr;
    engine::GameObject* panel = nullptr;

    void SetUp() override {
        // Stored before any component exists, so it is there whenever the link is put together; it
        // is the id at the end of both store addresses below.
        engine.settings().setString("AppPackageName", "x.y.z");
        engine::World& world = engine.world();
        auto& menu = world.createObject("MenuManager").addComponent<MenuManager>();
        menu.exitPanel = &world.createObject("ExitPanel");
        menu.totalCoins = &world.createObject("Coins").addComponent<engine::Text>();
        panel = &world.createObject("RateUsPanel");
        sharing = &world.createObject("Sharing").addComponent<Sharing>();
        sharing->rateUsPanel = panel;
        // Starts hidden, so a test that finds the panel up knows the button raised it.
        panel->setActive(false);
        engine.tick();
    }

    // The cast is to a reference, so an engine with another kind of share sheet throws here
    // instead of giving an empty list that would satisfy the checks for nothing shared.
    const std::vector<engine::ShareRequest>& shared() {
        return dynamic_cast<engine::RecordingShareSheet&>(engine.shareSheet()).requests();
    }
    const std::vector<std::string>& opened() {
        return dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened();
    }
    // Comparing a float exactly is right here: a pause means a scale of zero, and a merely slowed
    // game must not pass.
    bool paused() { return engine.time().timeScale() == 0.0f; }
};

TEST_F(SharingTest, SharesTheStoreLinkOfTheGameAtTheEndOfTheFrame) {
    EXPECT_EQ(Sharing::sharing.get(), sharing);
    sharing->OnAndroidTextSharingClick();
    EXPECT_TRUE(shared().empty()) << "not before the frame's end";
    engine.tick();
    ASSERT_EQ(shared().size(), 1u);
    const engine::ShareRequest& r = shared()[0];
    EXPECT_EQ(r.type, "text/plain");
    EXPECT_EQ(r.subject, "Kelvadra");
    EXPECT_EQ(r.text, "https://play.google.com/store/apps/details?id=x.y.z");
    EXPECT_EQ(r.chooserTitle, "Share Via");
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(engine.settings().hasKey(StoredKeys::ShareDone)) << "nothing is stored";
}

TEST_F(SharingTest, TheStoresHostIsASettingAndAnAddressThatIsNoHostIsIgnored) {
    struct HostCase {
        const char* setting;
        const char* prefix;
    };
    // A host with a port is taken as it stands. The second value has a slash and a question mark,
    // which would push the store's path into a query, so the default host is used, as it is for an
    // empty setting.
    for (const HostCase& c : {HostCase{"store.example.org:8443", "https://store.example.org:8443/store/apps/details?id="},
                              HostCase{"evil.org/x?y=", "https://play.google.com/store/apps/details?id="},
                              HostCase{"", "https://play.google.com/store/apps/details?id="}}) {
        engine.settings().setString("StoreHost", c.setting);
        // Each case needs a new component, since the prefix is already settled when addComponent
        // returns; no tick is run before it is read.
        EXPECT_EQ(engine.world().createObject("Another").addComponent<Sharing>().body, c.prefix) << c.setting;
    }
}

TEST_F(SharingTest, ThePanelPausesAndSilencesTheMenuAndLaterResumesIt) {
    engine.runFrames(3);
    sharing->onRateUsButtonClicked();
    // Read after the click, when time should already stand still, so the 30 frames that follow
    // must leave exactly this value.
    const double gameTime = engine.time().time();
    engine.runFrames(30);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(paused());
    EXPECT_EQ(engine.time().time(), gameTime) << "timed calls and animations wait";
    EXPECT_FALSE(soundObject->activeSelf());
    EXPECT_FALSE(sound->BackGroundSource->isPlaying());

    sharing->OnLaterButtonClicked();
    engine.tick();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(paused());
    EXPECT_GT(engine.time().time(), gameTime);
    EXPECT_TRUE(soundObject->activeSelf());
    EXPECT_TRUE(opened().empty());
    // Putting the rating off leaves no mark; only RateUs is shown to store one.
    EXPECT_FALSE(engine.settings().hasKey(StoredKeys::IsRateUs));
}

TEST_F(SharingTest, RatingStoresTheMarkAndOpensTheStoreEveryTime) {
    for (int time = 0; time < 2; ++time) {
        // Cleared in each pass, so the mark found below was written by this pass and not left over
        // from the one before.
        engine.settings().deleteKey(StoredKeys::IsRateUs);
        sharing->onRateUsButtonClicked();
        sharing->RateUs();
        EXPECT_EQ(engine.settings().getInt(StoredKeys::IsRateUs), 1);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(paused());
        EXPECT_TRUE(soundObject->activeSelf());
    }
    // Two passes give two equal entries, so having rated before does not keep the store from
    // opening. This is the market address, not the web link that sharing sends.
    EXPECT_EQ(opened(), (std::vector<std::string>(2, "market://details?id=x.y.z")));
}

}  // namespace
