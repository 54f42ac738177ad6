#include "engine/ads/AdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Engine.h"

namespace engine {

AdNetwork::~AdNetwork() {
    detachFromEngine();
    for (const auto& ad : ads_) {
        ad->state_ = AdState::Disposed;
        ad->network_ = nullptr;
    }
}

AdNetwork* AdNetwork::current() { return Engine::currentModule<AdNetwork>(); }

std::shared_ptr<Ad> AdNetwork::createInterstitial(std::string placement) {
    return make(AdKind::Interstitial, std::move(placement), {});
}
std::shared_ptr<Ad> AdNetwork::createBanner(std::string placement) {
    return make(AdKind::Banner, std::move(placement), {});
}
std::shared_ptr<Ad> AdNetwork::createRewardedVideo(std::string placement, AdReward reward) {
    return make(AdKind::RewardedVideo, std::move(placement), std::move(reward));
}

std::shared_ptr<Ad> AdNetwork::make(AdKind kind, std::string placement, AdReward reward) {
    auto ad = std::make_shared<Ad>(*this, kind, std::move(placement), std::move(reward));
    ads_.push_back(ad);
    return ad;
}

void AdNetwork::load(Ad& ad) {
    ad.state_ = AdState::Loading;
    beginLoad(ad);
}

bool AdNetwork::show(Ad& ad) {
    if (!beginShow(ad)) return false;
    ad.state_ = AdState::Showing;
    return true;
}

void AdNetwork::dispose(Ad& ad) {
    // Held here so the ad outlives its removal from the list.
    std::shared_ptr<Ad> keep = ad.shared_from_this();
    forget(ad);
    ad.state_ = AdState::Disposed;
    std::erase(ads_, keep);
}

void AdNetwork::queue(Ad& ad, Event event, std::string text) {
    if (ad.state_ == AdState::Disposed) return;
    reports_.push_back({ad.weak_from_this(), event, std::move(text)});
}

void AdNetwork::reportLoaded(Ad& ad) { queue(ad, Event::Loaded); }
void AdNetwork::reportFailed(Ad& ad, std::string error) { queue(ad, Event::Failed, std::move(error)); }
void AdNetwork::reportImpression(Ad& ad) { queue(ad, Event::Impression); }
void AdNetwork::reportClicked(Ad& ad) { queue(ad, Event::Clicked); }
void AdNetwork::reportClosed(Ad& ad) { queue(ad, Event::Closed); }
void AdNetwork::reportValidated(Ad& ad, bool granted) {
    queue(ad, granted ? Event::Validated : Event::NotValidated);
}

void AdNetwork::afterInput(Engine& engine) {
    step(engine);
    deliver();
    sweep();
}

void AdNetwork::deliver() {
    // Callbacks may report again (a close that loads the next ad): those wait
    // for the next frame, so one frame's delivery always ends.
    std::vector<Report> due;
    due.swap(reports_);
    for (Report& report : due) {
        std::shared_ptr<Ad> ad = report.ad.lock();
        if (!ad || ad->state_ == AdState::Disposed) continue;
        if (ad->ownerGone()) {
            dispose(*ad);
            continue;
        }
        // The state moves before the callback runs, so a callback that shows
        // or disposes the ad sees where it stands.
        std::function<void()> call;
        switch (report.event) {
        case Event::Loaded:
            if (ad->state_ != AdState::Loading) continue;
            ad->state_ = AdState::Loaded;
            call = ad->callbacks.loaded;
            break;
        case Event::Failed:
            if (ad->state_ != AdState::Loading) continue;
            ad->state_ = AdState::Failed;
            if (ad->callbacks.failed) {
                auto failed = ad->callbacks.failed;
                failed(report.text);
            }
            continue;
        case Event::Impression: call = ad->callbacks.impression; break;
        case Event::Clicked: call = ad->callbacks.clicked; break;
        case Event::Closed:
            if (ad->state_ != AdState::Showing) continue;
            ad->state_ = AdState::Closed;
            call = ad->callbacks.closed;
            break;
        case Event::Validated: call = ad->callbacks.validated; break;
        case Event::NotValidated: call = ad->callbacks.notValidated; break;
        }
        // A copy: the callback may replace the ad's callbacks or drop the ad.
        if (call) call();
    }
}

void AdNetwork::sweep() {
    std::vector<std::shared_ptr<Ad>> gone;
    for (const auto& ad : ads_) {
        const bool resting = ad->state_ == AdState::Created || ad->state_ == AdState::Loaded ||
                             ad->state_ == AdState::Failed || ad->state_ == AdState::Closed;
        // The list's own count is the only one when nothing else holds the ad.
        if (ad->ownerGone() || (resting && ad.use_count() == 1)) gone.push_back(ad);
    }
    for (const auto& ad : gone) dispose(*ad);
}

}  // namespace engine
