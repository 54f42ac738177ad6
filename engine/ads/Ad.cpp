/*
 * Guards the calls on one ad before passing them to its network: loading starts only from Created
 * and showing only from Loaded, and neither happens once the network or the owner is gone.
 */
#include "engine/ads/Ad.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"

namespace engine {

const char* adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Banner: return "banner";
    case AdKind::RewardedVideo: return "rewarded video";
    }
    return "ad";
}

Ad::Ad(AdNetwork& network, AdKind kind, std::string placement, AdReward reward)
    : network_(&network), kind_(kind), placement_(std::move(placement)), reward_(std::move(reward)) {}

Ad::~Ad() = default;

void Ad::setOwner(GameObject& owner) {
    owner_ = &owner;
    hasOwner_ = true;
}

void Ad::load() {
    if (network_ && state_ == AdState::Created && !ownerGone()) network_->load(*this);
}

bool Ad::show() {
    if (!network_ || state_ != AdState::Loaded || ownerGone()) return false;
    return network_->show(*this);
}

void Ad::dispose() {
    if (state_ == AdState::Disposed) return;
    if (network_) {
        // This may free the ad when the network's list held the last reference, so nothing after
        // it touches a member.
        network_->dispose(*this);
    } else {
        state_ = AdState::Disposed;
    }
}

}  // namespace engine
