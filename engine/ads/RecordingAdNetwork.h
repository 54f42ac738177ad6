#pragma once
// An ad network for tests, which never touches the network: it
// records every load and show, and the test decides how each load ends and
// what the player does with a shown ad. Nothing is drawn.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace engine {

class RecordingAdNetwork : public AdNetwork {
public:
    struct Request {
        AdKind kind;
        std::string placement;
        std::weak_ptr<Ad> ad;
    };

    // Every load asked for, oldest first.
    const std::vector<Request>& loads() const { return loads_; }
    // Every ad put on the screen, oldest first.
    const std::vector<Request>& shows() const { return shows_; }
    // Loads of this kind.
    size_t loadCount(AdKind kind) const;
    size_t showCount(AdKind kind) const;

    // The latest load of this kind, or null.
    std::shared_ptr<Ad> lastLoaded(AdKind kind) const;

    // Outcomes for an ad; each runs its callback at the next frame. Ignored
    // for an ad that is gone.
    void succeed(const std::shared_ptr<Ad>& ad);
    void fail(const std::shared_ptr<Ad>& ad, std::string error);
    void impression(const std::shared_ptr<Ad>& ad);
    void click(const std::shared_ptr<Ad>& ad);
    void close(const std::shared_ptr<Ad>& ad);
    void validate(const std::shared_ptr<Ad>& ad, bool granted);

protected:
    void beginLoad(Ad& ad) override;
    bool beginShow(Ad& ad) override;

private:
    std::vector<Request> loads_;
    std::vector<Request> shows_;
};

}  // namespace engine
