/*
 * Puts the test in the ad service's place: the recording network stores each request, and the test
 * decides the outcome by calling succeed, fail, impression, click, close or validate. Such a
 * report changes nothing the listener hears until the next engine tick, which runs the ad's
 * callbacks. The callbacks append words to one shared list, so a single comparison checks both
 * which reports came and their order. The tests cover an ad's life up to its close, silence after
 * disposal, and the moment an unheld ad is freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/RecordingAdNetwork.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::Ad;
using engine::AdKind;
using engine::AdState;

class AdNetworkTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after the engine that has it as a module.
    engine::RecordingAdNetwork network;
    engine::Engine engine;
    std::vector<std::string> heard;

    AdNetworkTest() { engine.addModule(network); }

    // The callbacks capture the fixture and not the ad. Capturing the shared pointer would make
    // the ad hold itself, and the release test below could not pass.
    std::shared_ptr<Ad> listenedAd(AdKind kind, const char* placement) {
        auto ad = kind == AdKind::Interstitial ? network.createInterstitial(placement)
                  : kind == AdKind::Banner     ? network.createBanner(placement)
                                               : network.createRewardedVideo(placement, {"u", "r"});
        auto& on = ad->callbacks;
        on.loaded = [this] { heard.push_back("loaded"); };
        on.failed = [this](const std::string& error) { heard.push_back("failed: " + error); };
        on.impression = [this] { heard.push_back("impression"); };
        on.clicked = [this] { heard.push_back("clicked"); };
        on.closed = [this] { heard.push_back("closed"); };
        on.validated = [this] { heard.push_back("validated"); };
        on.notValidated = [this] { heard.push_back("not validated"); };
        return ad;
    }
};

TEST_F(AdNetworkTest, CallbacksRunFromTheNextFrameAndFollowTheAdsLife) {
    auto ad = listenedAd(AdKind::RewardedVideo, "video");
    EXPECT_FALSE(ad->show()) << "not loaded yet";
    ad->load();
    ad->load();
    ASSERT_EQ(network.loads().size(), 1u) << "a second load of the same ad asks for nothing";
    EXPECT_EQ(network.loads()[0].placement, "video");
    EXPECT_EQ(ad->reward().userId, "u");

    network.succeed(ad);
    EXPECT_TRUE(heard.empty()) << "reports wait for the frame loop";
    engine.tick();
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());

    ASSERT_TRUE(ad->show());
    EXPECT_EQ(network.showCount(AdKind::RewardedVideo), 1u);
    network.impression(ad);
    network.click(ad);
    network.close(ad);
    // The reward's verdict may come after the close, and it is still delivered.
    network.validate(ad, true);
    network.close(ad);  // a second close of an ad already closed is dropped
    engine.tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "clicked", "closed", "validated"}));
    EXPECT_EQ(ad->state(), AdState::Closed);
    EXPECT_FALSE(ad->show()) << "a closed ad does not come back";
}

TEST_F(AdNetworkTest, NoCallbackRunsAfterDisposeOrOnceTheOwnerIsGone) {
    auto disposed = listenedAd(AdKind::Interstitial, "a");
    disposed->load();
    network.succeed(disposed);
    // The loaded report is already waiting for the next frame here, so disposing must also silence
    // reports made earlier.
    disposed->dispose();

    auto& owner = engine.world().createObject("Owner");
    auto owned = listenedAd(AdKind::Banner, "b");
    owned->setOwner(owner);
    owned->load();
    engine.world().destroy(owner);
    engine.tick();  // the owner goes at this frame's end
    network.fail(owned, "no fill");
    engine.tick();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(disposed->isDisposed());
    EXPECT_TRUE(owned->isDisposed());
    // The test still holds both pointers, so this counts the ads the network keeps going, not the
    // objects in memory.
    EXPECT_EQ(network.liveCount(), 0u);
}

TEST_F(AdNetworkTest, AnAdNobodyHoldsIsLetGoOnceItRestsButNotWhileItIsOnTheScreen) {
    std::weak_ptr<Ad> shown, loaded;
    {
        auto a = listenedAd(AdKind::Interstitial, "shown");
        auto b = listenedAd(AdKind::Interstitial, "loaded");
        a->load();
        b->load();
        network.succeed(a);
        network.succeed(b);
        engine.tick();
        ASSERT_TRUE(a->show());
        shown = a;
        loaded = b;
    }
    engine.tick();
    EXPECT_TRUE(loaded.expired()) << "loaded, not shown, held by nobody";
    ASSERT_FALSE(shown.expired()) << "still on the screen: its close must still be heard";
    // The locked pointer lasts only for this statement, so the test itself does not keep the ad
    // alive.
    network.close(shown.lock());
    engine.tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "loaded", "closed"}));
    engine.tick();
    EXPECT_TRUE(shown.expired());
}

}  // namespace
