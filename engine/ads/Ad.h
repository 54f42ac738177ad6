#pragma once
// One ad of an ad network: an interstitial, a banner or a rewarded video for
// a placement id. It loads asynchronously and reports through its callbacks,
// which the network runs on the main thread from the frame loop, never from
// inside the call that caused them. After dispose() (or once the object it is
// registered with is destroyed) no callback of it runs again.
//
//   auto ad = network.createInterstitial("kelvadra_interstitial");
//   ad->setOwner(gameObject());
//   ad->callbacks.loaded = [this] { ready = true; };
//   ad->load();
//   ...
//   if (ready) ad->show();

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class AdNetwork;
class GameObject;

enum class AdKind { Interstitial, Banner, RewardedVideo };
const char* adKindName(AdKind kind);

// Created → Loading → Loaded or Failed; Loaded → Showing on show();
// an interstitial or rewarded video that the player closes ends Closed. A
// banner stays Showing until it is disposed. Disposed is final.
enum class AdState { Created, Loading, Loaded, Failed, Showing, Closed, Disposed };

// What a rewarded video says it rewards, for the network's server to check.
struct AdReward {
    std::string userId;
    std::string rewardId;
};

// Each may be left empty. `failed` gets the network's error text.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> closed;        // interstitials and rewarded videos
    std::function<void()> validated;     // rewarded videos: the server granted the reward
    std::function<void()> notValidated;  // rewarded videos: refused, or no answer
};

class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(AdNetwork& network, AdKind kind, std::string placement, AdReward reward = {});
    ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& placement() const { return placement_; }
    const AdReward& reward() const { return reward_; }
    AdState state() const { return state_; }
    bool isLoaded() const { return state_ == AdState::Loaded; }
    bool isDisposed() const { return state_ == AdState::Disposed; }

    AdCallbacks callbacks;

    // Ties the ad to an object: once the object is destroyed the ad is
    // disposed, so callbacks never reach a component that is gone.
    void setOwner(GameObject& owner);
    GameObject* owner() const { return owner_.get(); }
    bool ownerGone() const { return hasOwner_ && !owner_.get(); }

    // Starts loading. Only a Created ad loads; later calls do nothing.
    void load();
    // Puts a loaded ad on the screen: an interstitial or rewarded video over
    // everything, a banner at the bottom. False, and nothing shown, when the
    // ad is not Loaded or the network cannot show it now.
    bool show();
    // Takes the ad off the screen and out of the network for good.
    void dispose();

private:
    friend class AdNetwork;

    AdNetwork* network_;  // null once the network is gone
    AdKind kind_;
    std::string placement_;
    AdReward reward_;
    AdState state_ = AdState::Created;
    Ref<GameObject> owner_;
    bool hasOwner_ = false;
};

}  // namespace engine
