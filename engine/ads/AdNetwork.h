#pragma once
// The engine's ad-network client, an engine module: it makes interstitial,
// banner and rewarded-video ads for placement ids (see Ad) and runs their
// callbacks once a frame, after input. What loads and shows an ad is the
// backend's: HouseAdNetwork (the studio's own ads over HTTP, drawn on the
// screen) or RecordingAdNetwork (tests say how each load ends).
// Game code reaches it with AdNetwork::current(), null when the run has none.
//
// The network keeps every ad that is loading or on the screen alive even when
// the game lets go of it, so a shown ad still reports its close. An ad that is
// neither, and that nothing else holds, is let go at the next frame.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ad.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

class AdNetwork : public EngineModule {
public:
    static constexpr const char* kModuleName = "ads (AdNetwork)";
    // The standard banner, in UI units (pixels on the 1280 x 800 reference screen).
    static constexpr int kBannerWidth = 320;
    static constexpr int kBannerHeight = 50;

    AdNetwork() = default;
    // Ads still held elsewhere read as Disposed and run no callback.
    ~AdNetwork() override;

    // The current engine's network; null when there is no engine or no network.
    static AdNetwork* current();

    std::shared_ptr<Ad> createInterstitial(std::string placement);
    std::shared_ptr<Ad> createBanner(std::string placement);
    std::shared_ptr<Ad> createRewardedVideo(std::string placement, AdReward reward);

    // Ads the network keeps: not yet disposed or let go.
    size_t liveCount() const { return ads_.size(); }

    // The backend's frame step, then the callbacks reported since the last frame.
    void afterInput(Engine& engine) override;

protected:
    // Called once for each ad's load(); the backend reports the end with
    // reportLoaded or reportFailed, at once or in a later frame.
    virtual void beginLoad(Ad& ad) = 0;
    // A Loaded ad is to be shown; false refuses (the ad stays Loaded).
    virtual bool beginShow(Ad& ad) = 0;
    // The ad was disposed or let go: drop its transfers and take it off the screen.
    virtual void forget(Ad&) {}
    // Once a frame, before the callbacks run.
    virtual void step(Engine&) {}

    // Reports, queued for the next delivery. Each moves the ad's state on as
    // it says; a report for a disposed ad is dropped.
    void reportLoaded(Ad& ad);
    void reportFailed(Ad& ad, std::string error);
    void reportImpression(Ad& ad);
    void reportClicked(Ad& ad);
    // An interstitial or rewarded video left the screen.
    void reportClosed(Ad& ad);
    void reportValidated(Ad& ad, bool granted);

    // Runs the queued callbacks, skipping ads disposed in the meantime; a
    // callback may create, load, show and dispose ads.
    void deliver();

    const std::vector<std::shared_ptr<Ad>>& ads() const { return ads_; }

private:
    friend class Ad;
    enum class Event { Loaded, Failed, Impression, Clicked, Closed, Validated, NotValidated };
    struct Report {
        std::weak_ptr<Ad> ad;
        Event event;
        std::string text;
    };

    std::shared_ptr<Ad> make(AdKind kind, std::string placement, AdReward reward);
    void queue(Ad& ad, Event event, std::string text = {});
    void load(Ad& ad);
    bool show(Ad& ad);
    void dispose(Ad& ad);
    // Lets go of ads whose owner is gone, and of resting ads nothing else holds.
    void sweep();

    std::vector<std::shared_ptr<Ad>> ads_;
    std::vector<Report> reports_;
};

}  // namespace engine
