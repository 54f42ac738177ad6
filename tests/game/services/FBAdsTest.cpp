/*
 * Drives the ad adapter against a network that records requests and lets each test decide when an
 * ad loads, fails or closes. The adapter starts its loads on the first tick. A show request uses
 * up the loaded ad and asks for a new one at once, so a playing ad and its successor are alive
 * together, and much of the testing is about which of them an event belongs to. Tests tick after
 * the network answers and before they read the adapter's flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/RecordingAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/services/FBAds.h"

namespace {

using engine::AdKind;

// The adapter in a scene of its own, with its panel, over the recording network.
class FBAdsTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after the engine it was added to.
    engine::RecordingAdNetwork network;
    engine::Engine engine;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();

    void SetUp() override {
        engine::Log::addSink(log);
        engine.addModule(network);
    }
    // Sinks are added through a static call, so one left in place would go on collecting lines
    // from later tests.
    void TearDown() override { engine::Log::removeSink(log); }

    // The ids are set after addComponent() and still count, because the first load waits for the
    // next tick. With the empty video default only an interstitial is loaded at the start.
    FBAds& adapter(const std::string& interstitial = "kelvadra_interstitial", const std::string& video = "") {
        auto& object = engine.world().createObject("FBAds");
        auto& ads = object.addComponent<FBAds>();
        ads.Interstitialid = interstitial;
        ads.Rewardvideoid = video;
        auto& panel = engine.world().createObject("TansPanel", &object.transform());
        ads.TansPanel = &panel;
        return ads;
    }
    std::shared_ptr<engine::Ad> lastInterstitial() const { return network.lastLoaded(AdKind::Interstitial); }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& line : log->lines()) out.push_back(line.text);
        return out;
    }
};

TEST_F(FBAdsTest, StartsLoadingWithThePanelDownAndShowsTheLoadedInterstitialOnce) {
    FBAds& ads = adapter();
    ads.TansPanel->setActive(true);
    engine.tick();
    EXPECT_EQ(FBAds::instance.get(), &ads);
    EXPECT_FALSE(ads.TansPanel->activeSelf());
    ASSERT_EQ(network.loads().size(), 1u) << "no rewarded video without its id";
    EXPECT_EQ(network.loads()[0].placement, "kelvadra_interstitial");

    network.succeed(lastInterstitial());
    engine.tick();
    EXPECT_TRUE(ads.isInterstitialLoaded);

    // Leaving twice in quick succession: the first shows the loaded ad, the
    // second, before the fresh one has loaded, shows nothing and loads again.
    ads.ShowInterstitial();
    EXPECT_EQ(network.showCount(AdKind::Interstitial), 1u);
    EXPECT_FALSE(ads.isInterstitialLoaded);
    EXPECT_FALSE(ads.TansPanel->activeSelf()) << "raised for the show, lowered by the load that follows";
    ads.ShowInterstitial();
    engine.tick();
    EXPECT_EQ(network.showCount(AdKind::Interstitial), 1u);
    // Three loads: one at the start, one after the show, and one for the second request, which
    // found nothing loaded.
    EXPECT_EQ(network.loadCount(AdKind::Interstitial), 3u);
    EXPECT_EQ(ads.interstitialAd, lastInterstitial());
}

TEST_F(FBAdsTest, TestModePutsTheNetworksPrefixesBeforeTheIds) {
    struct Case {
        bool test;
        const char* interstitial;
        const char* video;
    };
    for (const Case& c : {Case{true, "IMG_16_9_APP_INSTALL#123", "VID_HD_16_9_15S_APP_INSTALL#123"},
                          Case{false, "123", "123"}}) {
        // The recorder keeps the loads of both passes, so each pass indexes from its own start:
        // interstitial, video, then banner.
        const size_t before = network.loads().size();
        FBAds& ads = adapter("123", "123");
        ads.istest_ad = c.test;
        ads.Bannerid = "123";
        engine.tick();
        ads.LoadBanner();
        ASSERT_EQ(network.loads().size(), before + 3);
        EXPECT_EQ(network.loads()[before].placement, c.interstitial);
        EXPECT_EQ(network.loads()[before + 1].placement, c.video);
        EXPECT_EQ(network.loads()[before + 2].placement, c.interstitial) << "the banner shares the interstitial's prefix";
        auto video = network.lastLoaded(AdKind::RewardedVideo);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->reward().userId, "USER_ID");
        EXPECT_EQ(video->reward().rewardId, "REWARD_ID");
        // The adapter has to be gone before the next pass, or the new one would count as a
        // duplicate and remove itself.
        engine.world().destroy(ads.gameObject());
        engine.tick();
    }
}

// The first adapter lives on through the scene change, so the one in Garage finds the instance
// taken. It has to leave before it loads: the load count stays at 1, and the single destroyed line
// is the copy's.
TEST_F(FBAdsTest, ADuplicateInALaterSceneRemovesItselfAndTheFirstKeepsItsAd) {
    engine.registerScene("Menu", [this](engine::Engine&) { adapter(); });
    engine.registerScene("Garage", [this](engine::Engine&) { adapter("another"); });
    engine.loadSceneNow("Menu");
    engine.tick();
    FBAds* first = FBAds::instance.get();
    ASSERT_TRUE(first);
    network.succeed(lastInterstitial());
    engine.loadSceneNow("Garage");
    engine.tick();
    engine.tick();
    EXPECT_EQ(FBAds::instance.get(), first);
    EXPECT_EQ(engine.world().findObjectsOfType<FBAds>().size(), 1u);
    EXPECT_TRUE(first->isInterstitialLoaded) << "its load came through the scene change";
    EXPECT_EQ(network.loadCount(AdKind::Interstitial), 1u) << "the copy loaded nothing";
    EXPECT_EQ(log->count("InterstitialAdTest was destroyed!"), 1u);
}

// The log of a whole session is compared in one piece, so order and repeats count as well as
// wording. "here is worked!!" stands there twice, once for each interstitial load.
TEST_F(FBAdsTest, EveryCallbackLogsItsLine) {
    FBAds& ads = adapter("kelvadra_interstitial", "video");
    ads.Bannerid = "banner";
    engine.tick();
    auto shown = lastInterstitial();
    network.succeed(shown);
    auto video = network.lastLoaded(AdKind::RewardedVideo);
    network.fail(video, "no fill");
    engine.tick();
    ads.ShowInterstitial();
    auto fresh = lastInterstitial();
    network.impression(shown);
    network.click(shown);
    network.close(shown);
    engine.tick();
    EXPECT_TRUE(shown->isDisposed()) << "the close disposes the ad that closed";
    EXPECT_FALSE(fresh->isDisposed()) << "and keeps the one loading";
    EXPECT_EQ(ads.interstitialAd, fresh);
    // The close adds no load, as the one begun by the show is still on its way.
    EXPECT_EQ(network.loadCount(AdKind::Interstitial), 2u);

    // The first video failed, so this call shows nothing, logs that and loads another, which then
    // succeeds.
    ads.ShowRewardedVideo();
    network.succeed(network.lastLoaded(AdKind::RewardedVideo));
    engine.tick();
    // Taken before the show, because showing puts the next load in this ad's place.
    video = ads.rewardedVideoAd;
    ads.ShowRewardedVideo();
    network.validate(video, false);  // the server answers while it plays
    network.close(video);
    ads.LoadBanner();
    network.succeed(ads.adView);
    engine.tick();
    EXPECT_EQ(network.showCount(AdKind::Banner), 1u) << "a banner shows itself once loaded";
    ads.HideBanner_ADS();
    EXPECT_FALSE(ads.adView);

    const std::vector<std::string> expected = {
        "here is worked!!",
        "Interstitial ad loaded.",
        "RewardedVideo ad failed to load with error: no fill",
        "here is worked!!",
        "Interstitial ad logged impression.",
        "Interstitial ad clicked.",
        "Interstitial ad did close.",
        "Ad not loaded. Click load to request an ad.",
        "RewardedVideo ad loaded.",
        "Rewarded video ad not validated, or no response from server",
        "Rewarded video ad did close.",
        "Banner loaded.",
    };
    EXPECT_EQ(lines(), expected);
    engine.world().destroy(ads.gameObject());
    engine.tick();
    EXPECT_EQ(lines().back(), "InterstitialAdTest was destroyed!");
    EXPECT_FALSE(FBAds::instance.get());
}

// Each ad's events act on that ad alone: an old ad closing, or loading
// late, leaves the ad held now as it is.
TEST_F(FBAdsTest, AnOldAdsCloseOrLateLoadLeavesTheCurrentAdAlone) {
    FBAds& ads = adapter("kelvadra_interstitial", "video");
    engine.tick();

    // Interstitial A shown, B loaded in its place before A is closed.
    auto a = lastInterstitial();
    network.succeed(a);
    engine.tick();
    ads.ShowInterstitial();
    auto b = lastInterstitial();
    network.succeed(b);
    engine.tick();
    // A closes while B is held and loaded, so B and its flag must survive; the next show then has
    // to use B.
    network.close(a);
    engine.tick();
    EXPECT_FALSE(b->isDisposed());
    EXPECT_TRUE(ads.isInterstitialLoaded);
    ads.ShowInterstitial();
    ASSERT_EQ(network.shows().size(), 2u);
    EXPECT_EQ(network.shows()[1].ad.lock(), b) << "the next request shows B";

    // C, replaced by D before it loaded, reports loaded late: D is still not loaded.
    auto c = lastInterstitial();
    // C has not loaded, so this shows nothing and puts D in its place.
    ads.ShowInterstitial();
    auto d = lastInterstitial();
    ASSERT_NE(c, d);
    // The loaded flag speaks for the held ad alone. If C's late success set it, the next request
    // would try to show D, which has not loaded.
    network.succeed(c);
    engine.tick();
    EXPECT_FALSE(ads.isInterstitialLoaded);
    ads.ShowInterstitial();
    EXPECT_EQ(network.showCount(AdKind::Interstitial), 2u) << "nothing to show";

    // A failed load is tried again when a shown ad closes.
    auto e = lastInterstitial();
    network.fail(e, "no fill");
    // The held ad E has failed, so B's close starts a new load. While the held ad was loaded or
    // still loading, a close started none.
    network.close(b);
    engine.tick();
    EXPECT_NE(lastInterstitial(), e);
    EXPECT_EQ(ads.interstitialAd, lastInterstitial());

    // The rewarded video: V1 shown, V2 loaded, then V1 closes.
    auto v1 = network.lastLoaded(AdKind::RewardedVideo);
    network.succeed(v1);
    engine.tick();
    ads.ShowRewardedVideo();
    auto v2 = network.lastLoaded(AdKind::RewardedVideo);
    network.succeed(v2);
    engine.tick();
    // The video follows the same rule as the interstitial: closing V1 disposes V1 and leaves V2
    // ready to show.
    network.close(v1);
    engine.tick();
    EXPECT_TRUE(v1->isDisposed());
    EXPECT_FALSE(v2->isDisposed());
    EXPECT_TRUE(ads.isRewardvideoLoaded);
    ads.ShowRewardedVideo();
    EXPECT_EQ(network.shows().back().ad.lock(), v2);

    // V3, replaced by V4 before it loaded, reports loaded late.
    auto v3 = network.lastLoaded(AdKind::RewardedVideo);
    ads.ShowRewardedVideo();
    network.succeed(v3);
    engine.tick();
    EXPECT_FALSE(ads.isRewardvideoLoaded);
}

// No module is added, so a load reports its failure without any help from the test. The two
// interstitial failures are the load at the start and the one ShowInterstitial() makes on finding
// nothing loaded; the video is tried once.
TEST(FBAdsWithoutANetwork, EveryLoadFailsAtOnceAndShowsNothing) {
    auto log = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(log);
    {
        engine::Engine engine;
        auto& ads = engine.world().createObject("FBAds").addComponent<FBAds>();
        ads.Rewardvideoid = "video";
        engine.tick();
        ads.ShowInterstitial();
        EXPECT_FALSE(ads.interstitialAd);
    }
    engine::Log::removeSink(log);
    EXPECT_EQ(log->count("Interstitial ad failed to load with error: no ad network in this run"), 2u);
    EXPECT_EQ(log->count("RewardedVideo ad failed to load with error: no ad network in this run"), 1u);
}

// With empty ids the start sends no request, but ShowInterstitial() still sends one when nothing
// is loaded.
TEST_F(FBAdsTest, AnEmptyIdSkipsTheFirstLoadOnly) {
    FBAds& ads = adapter("", "");
    engine.tick();
    EXPECT_TRUE(network.loads().empty());
    ads.ShowInterstitial();
    EXPECT_EQ(network.loadCount(AdKind::Interstitial), 1u);
}

}  // namespace
