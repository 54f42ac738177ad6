/*
 * Keeps one adapter for the run and drives three kinds of ad through the engine's network. Each
 * load drops the ad held before, creates a new one, attaches its callbacks and only then asks it
 * to load; the loaded callback raises a flag for the interstitial and the rewarded video, while a
 * banner shows itself. Showing either of the flagged ads lowers its flag and starts the next load
 * at once, so the ad on the screen is no longer the one held here, and its own closed callback
 * disposes of it.
 */
#include "game/services/FBAds.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/World.h"

engine::Ref<FBAds> FBAds::instance;

namespace {

constexpr const char* kNoNetwork = "no ad network in this run";

void log(const std::string& line) { engine::Log::debug(line); }

// Every kind of ad tells of its failures, impressions and clicks alike, by its name.
void logFailed(const std::string& kind, const std::string& error) {
    log(kind + " failed to load with error: " + error);
}

// The kind is captured by copy, because the callbacks run long after this call has returned. The
// loaded and closed callbacks are left to each loader, since they differ by kind.
void logEvents(engine::AdCallbacks& on, const std::string& kind) {
    on.failed = [kind](const std::string& error) { logFailed(kind, error); };
    on.impression = [kind] { log(kind + " logged impression."); };
    on.clicked = [kind] { log(kind + " clicked."); };
}

}  // namespace

void FBAds::awake() {
    // A later copy leaves `instance` alone and destroys its whole object, not just this component.
    if (FBAds* first = instance.get(); first && first != this) {
        // The adapter that came first keeps its loaded ads.
        world().destroy(gameObject());
        return;
    }
    world().keepOnLoad(gameObject());
    instance = this;
}

void FBAds::start() {
    // A second copy must not load ads of its own, should its start still run before its object
    // goes.
    if (!isTheAdapter()) return;
    setPanel(false);
    // An empty id means that kind is not loaded at the start. The banner is not loaded here at
    // all; it waits for LoadBanner.
    if (!Interstitialid.empty()) LoadInterstitial();
    if (!Rewardvideoid.empty()) LoadRewardedVideo();
}

void FBAds::onDestroy() {
    if (interstitialAd) interstitialAd->dispose();
    log("InterstitialAdTest was destroyed!");
    // A later copy being destroyed must not clear the reference to the adapter that stays.
    if (isTheAdapter()) instance.reset();
}

// In test mode an id of "abc" becomes the prefix with "abc" directly behind it; otherwise the id
// goes through unchanged.
std::string FBAds::placementFor(const std::string& id, const char* prefix) const {
    return istest_ad ? prefix + id : id;
}

void FBAds::setPanel(bool shown) {
    if (engine::GameObject* panel = TansPanel.get()) panel->setActive(shown);
}

void FBAds::ShowInterstitial() {
    if (isInterstitialLoaded) {
        setPanel(true);
        if (interstitialAd) interstitialAd->show();
        isInterstitialLoaded = false;
    }
    // Runs whether or not an ad was shown, so a call with nothing ready still asks for a new one.
    // After a show, release() lets go of the ad without disposing of it, provided its state is
    // already Showing.
    LoadInterstitial();
}

// Replacing an ad that is not on the screen lets it go: its late events
// would otherwise speak for the ad that replaced it. One on the screen goes
// when the player closes it.
void FBAds::release(std::shared_ptr<engine::Ad>& ad) {
    if (ad && ad->state() != engine::AdState::Showing) ad->dispose();
    // The handle is cleared in both cases; an ad still on the screen is disposed of later by its
    // closed callback.
    ad = nullptr;
}

// Replaces the held interstitial and lowers the panel on both paths. With no network the handle
// stays null and the failure is logged.
void FBAds::LoadInterstitial() {
    release(interstitialAd);
    isInterstitialLoaded = false;
    engine::AdNetwork* network = engine::AdNetwork::current();
    interstitialAd = network ? network->createInterstitial(placementFor(Interstitialid, kTestPrefix)) : nullptr;
    log("here is worked!!");
    if (interstitialAd) {
        // The callbacks hold the adapter weakly: the network drops them with
        // the object anyway, but a component can go before its object. Each
        // also knows its own ad, and acts on that ad alone.
        engine::Ref<FBAds> self = this;
        // Weak, because the ad itself holds these callbacks: a shared pointer captured in them
        // would keep the ad alive through itself.
        std::weak_ptr<engine::Ad> mine = interstitialAd;
        interstitialAd->setOwner(gameObject());
        engine::AdCallbacks& on = interstitialAd->callbacks;
        on.loaded = [self, mine] {
            log("Interstitial ad loaded.");
            if (FBAds* ads = self.get(); ads && ads->interstitialAd == mine.lock()) ads->isInterstitialLoaded = true;
        };
        logEvents(on, "Interstitial ad");
        on.closed = [self, mine] {
            log("Interstitial ad did close.");
            // Locked into a local so that the ad can be disposed of here and still be compared
            // with the held one below.
            std::shared_ptr<engine::Ad> closed = mine.lock();
            if (closed) closed->dispose();
            FBAds* ads = self.get();
            if (!ads) return;
            // The show already started loading the next one; that one is
            // kept unless it failed (the close is when a failed load is tried
            // again) or is the ad just closed.
            const std::shared_ptr<engine::Ad>& held = ads->interstitialAd;
            // Say ad A was shown and B began loading: if B is still loading when A closes, B is
            // kept; if B has failed, a new load starts. The answer is worked out before the reload
            // because `held` refers to the very member that the reload replaces.
            const bool live = held && held != closed &&
                              (held->state() == engine::AdState::Loading || held->state() == engine::AdState::Loaded ||
                               held->state() == engine::AdState::Created);
            if (!live) ads->LoadInterstitial();
        };
        interstitialAd->load();
    } else {
        logFailed("Interstitial ad", kNoNetwork);
    }
    setPanel(false);
}

// Unlike release(), this disposes of the old banner even while it is showing, so a new call takes
// the current banner down first.
void FBAds::LoadBanner() {
    if (adView) {
        adView->dispose();
        adView = nullptr;
    }
    engine::AdNetwork* network = engine::AdNetwork::current();
    if (!network) {
        logFailed("Banner", kNoNetwork);
        return;
    }
    adView = network->createBanner(placementFor(Bannerid, kTestPrefix));
    adView->setOwner(gameObject());
    std::weak_ptr<engine::Ad> mine = adView;
    engine::AdCallbacks& on = adView->callbacks;
    // The banner needs no flag or adapter reference: it shows itself as soon as it has loaded,
    // unless it has gone by then.
    on.loaded = [mine] {
        log("Banner loaded.");
        if (auto banner = mine.lock()) banner->show();
    };
    logEvents(on, "Banner");
    adView->load();
}

void FBAds::Show_Banner_ADS() { LoadBanner(); }

// Does nothing when no banner is held, so it can be called repeatedly.
void FBAds::HideBanner_ADS() {
    if (!adView) return;
    adView->dispose();
    adView = nullptr;
}

void FBAds::LoadRewardedVideo() {
    release(rewardedVideoAd);
    // Lowered before the network check, so the flag never stands for the ad just released, even
    // when no new one can be created.
    isRewardvideoLoaded = false;
    engine::AdNetwork* network = engine::AdNetwork::current();
    if (!network) {
        logFailed("RewardedVideo ad", kNoNetwork);
        return;
    }
    rewardedVideoAd = network->createRewardedVideo(placementFor(Rewardvideoid, kVideoTestPrefix),
                                                   engine::AdReward{kRewardUserId, kRewardId});
    rewardedVideoAd->setOwner(gameObject());
    engine::Ref<FBAds> self = this;
    std::weak_ptr<engine::Ad> mine = rewardedVideoAd;
    engine::AdCallbacks& on = rewardedVideoAd->callbacks;
    on.loaded = [self, mine] {
        log("RewardedVideo ad loaded.");
        if (FBAds* ads = self.get(); ads && ads->rewardedVideoAd == mine.lock()) ads->isRewardvideoLoaded = true;
    };
    logEvents(on, "RewardedVideo ad");
    // Closing only disposes of the ad. Unlike the interstitial, it starts no load, so a failed
    // load of the next video is tried again at the next ShowRewardedVideo.
    on.closed = [mine] {
        log("Rewarded video ad did close.");
        if (auto closed = mine.lock()) closed->dispose();
    };
    // No reward reaches the game from these.
    on.validated = [] { log("Rewarded video ad validated by server"); };
    on.notValidated = [] { log("Rewarded video ad not validated, or no response from server"); };
    rewardedVideoAd->load();
}

// With a video ready, it is shown first and the next load follows, so that release() can find it
// Showing and leave it up. With none ready, this call only starts a load; the player sees no video
// until a later call.
void FBAds::ShowRewardedVideo() {
    if (isRewardvideoLoaded) {
        if (rewardedVideoAd) rewardedVideoAd->show();
        isRewardvideoLoaded = false;
        LoadRewardedVideo();
        return;
    }
    LoadRewardedVideo();
    log("Ad not loaded. Click load to request an ad.");
}

const engine::MethodTable& FBAds::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<FBAds>()
                                                 .method("ShowInterstitial", &FBAds::ShowInterstitial)
                                                 .method("LoadInterstitial", &FBAds::LoadInterstitial)
                                                 .method("LoadBanner", &FBAds::LoadBanner)
                                                 .method("Show_Banner_ADS", &FBAds::Show_Banner_ADS)
                                                 .method("HideBanner_ADS", &FBAds::HideBanner_ADS)
                                                 .method("LoadRewardedVideo", &FBAds::LoadRewardedVideo)
                                                 .method("ShowRewardedVideo", &FBAds::ShowRewardedVideo);
    return table;
}

// Only the scene's inputs are listed; the ads and their loaded flags are state of the run and stay
// out.
const engine::FieldTable& FBAds::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<FBAds>("FBAds")
                                                .field("Interstitialid", &FBAds::Interstitialid)
                                                .field("Bannerid", &FBAds::Bannerid)
                                                .field("Rewardvideoid", &FBAds::Rewardvideoid)
                                                .field("istest_ad", &FBAds::istest_ad)
                                                .field("TansPanel", &FBAds::TansPanel);
    return table;
}
