#pragma once
// The ad adapter: keeps one interstitial loaded at all times so that leaving
// a level or the level selection can show one at once, and offers a bottom
// banner and a rewarded video that nothing in the game calls yet. It wraps
// the engine's ad network (AdNetwork::current(); with none in the run every
// load fails at once, saying so). One adapter lives for the whole run, kept
// across scene loads; a later copy that arrives with another scene removes
// its own object. The placement ids are scene inputs; in test mode the
// network's test prefixes go in front of them.

#include <memory>
#include <string>

#include "engine/ads/Ad.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class FBAds : public engine::Component {
public:
    // The test prefixes of the network, followed directly by the placement id.
    static constexpr const char* kTestPrefix = "IMG_16_9_APP_INSTALL#";        // interstitial and banner
    static constexpr const char* kVideoTestPrefix = "VID_HD_16_9_15S_APP_INSTALL#";  // rewarded video
    static constexpr const char* kRewardUserId = "USER_ID";
    static constexpr const char* kRewardId = "REWARD_ID";

    // The one live adapter; absent until the first arrives, and after it goes.
    static engine::Ref<FBAds> instance;

    std::string Interstitialid = "YOUR_PLACEMENT_ID";
    std::string Bannerid;
    std::string Rewardvideoid;
    bool istest_ad = false;
    // Raised just before an interstitial shows; every interstitial load lowers it.
    engine::Ref<engine::GameObject> TansPanel;

    std::shared_ptr<engine::Ad> interstitialAd;
    std::shared_ptr<engine::Ad> adView;
    std::shared_ptr<engine::Ad> rewardedVideoAd;
    // The current interstitial (rewarded video) has loaded and was not shown.
    bool isInterstitialLoaded = false;
    bool isRewardvideoLoaded = false;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows the interstitial if one is loaded, and always starts loading a fresh one.
    void ShowInterstitial();
    void LoadInterstitial();
    // Loads a banner that shows itself at the bottom once loaded.
    void LoadBanner();
    void Show_Banner_ADS();
    void HideBanner_ADS();
    void LoadRewardedVideo();
    // Shows the rewarded video if one is loaded, and always starts loading a fresh one.
    void ShowRewardedVideo();

    // The id handed to the network: `id`, behind `prefix` in test mode.
    std::string placementFor(const std::string& id, const char* prefix) const;

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    void setPanel(bool shown);
    static void release(std::shared_ptr<engine::Ad>& ad);
    bool isTheAdapter() const { return instance.get() == this; }
};
