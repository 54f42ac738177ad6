/*
 * Logs loads and shows in call order and answers counts from those logs, while a test pushes each
 * outcome in through the base class's report calls. The logs hold ads weakly, so recording an ad
 * does not keep it alive.
 */
#include "engine/ads/RecordingAdNetwork.h"

#include <algorithm>

namespace engine {

size_t RecordingAdNetwork::loadCount(AdKind kind) const {
    return static_cast<size_t>(std::count_if(loads_.begin(), loads_.end(), [&](const Request& r) { return r.kind == kind; }));
}

size_t RecordingAdNetwork::showCount(AdKind kind) const {
    return static_cast<size_t>(std::count_if(shows_.begin(), shows_.end(), [&](const Request& r) { return r.kind == kind; }));
}

// Searches from the newest load back and stops at the first of this kind. If that ad is already
// gone the result is null; an older one still alive is not tried.
std::shared_ptr<Ad> RecordingAdNetwork::lastLoaded(AdKind kind) const {
    for (auto it = loads_.rbegin(); it != loads_.rend(); ++it)
        if (it->kind == kind) return it->ad.lock();
    return nullptr;
}

void RecordingAdNetwork::beginLoad(Ad& ad) { loads_.push_back({ad.kind(), ad.placement(), ad.weak_from_this()}); }

// Logs the show and accepts it whatever state the ad is in.
bool RecordingAdNetwork::beginShow(Ad& ad) {
    shows_.push_back({ad.kind(), ad.placement(), ad.weak_from_this()});
    return true;
}

void RecordingAdNetwork::succeed(const std::shared_ptr<Ad>& ad) {
    if (ad) reportLoaded(*ad);
}
void RecordingAdNetwork::fail(const std::shared_ptr<Ad>& ad, std::string error) {
    if (ad) reportFailed(*ad, std::move(error));
}
void RecordingAdNetwork::impression(const std::shared_ptr<Ad>& ad) {
    if (ad) reportImpression(*ad);
}
void RecordingAdNetwork::click(const std::shared_ptr<Ad>& ad) {
    if (ad) reportClicked(*ad);
}
void RecordingAdNetwork::close(const std::shared_ptr<Ad>& ad) {
    if (ad) reportClosed(*ad);
}
void RecordingAdNetwork::validate(const std::shared_ptr<Ad>& ad, bool granted) {
    if (ad) reportValidated(*ad, granted);
}

}  // namespace engine
