#pragma once
// The studio's own ad network: house ads fetched over HTTP from the ad host
// (the setting kServerSetting, text, default kDefaultServer) through the
// engine's HttpClient, and shown on the screen by a HouseAdScreen.
//
// Loading an ad for placement P: GET <host>/ads/P (P percent-encoded, so a
// '#' goes as %23) answers {"placement", "image", "click", "width",
// "height"}; the picture named by "image" must be on the host's own origin
// (scheme, host and port) and is fetched, then decoded by HouseAdPicture if it
// is a PNG or a JPEG within the limits. Any
// other answer, a wrong type in the description, a transfer error (curl's
// text) or no HttpClient in the run fails the load, saying why. Nothing
// waits: the transfers move on once a frame.
//
// Add it to the engine before the Display, so that it reads the input before
// the UI does and can keep presses on an ad from reaching the game.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient;
class RenderSystem;
class Texture;

class HouseAdNetwork : public AdNetwork, private HouseAdScreen::Listener {
public:
    static constexpr const char* kServerSetting = "AdServer";
    static constexpr const char* kDefaultServer = "http://127.0.0.1:8765";

    struct Limits {
        size_t descriptionBytes = 16 * 1024;
        size_t pictureBytes = 2 * 1024 * 1024;
        int pictureSide = 2048;  // the most pixels across or down
        // The most pixels in all: the picture is decoded on the frame it
        // arrives in, and 1280 x 720 takes a few milliseconds.
        long picturePixels = 1280 * 720;
    };

    HouseAdNetwork() : HouseAdNetwork(Limits()) {}
    explicit HouseAdNetwork(Limits limits) : limits_(limits) {}
    ~HouseAdNetwork() override;

    const HouseAdScreen& screen() const { return screen_; }
    HouseAdScreen& screen() { return screen_; }
    // The picture of a loaded or shown ad; null otherwise.
    std::shared_ptr<const Texture> pictureOf(const Ad& ad) const;

    // Where the description of a placement is asked for, below `server`.
    static std::string descriptionAddress(std::string_view server, std::string_view placement);
    // "scheme://host:port" in lower case with the scheme's port filled in; ""
    // for an address that is not http or https, or carries a user name.
    static std::string originOf(std::string_view url);

protected:
    void beginLoad(Ad& ad) override;
    bool beginShow(Ad& ad) override;
    void forget(Ad& ad) override;
    void step(Engine& engine) override;

private:
    struct Creative {
        std::string origin;
        HttpRequest description;
        HttpRequest picture;
        std::string clickUrl;
        std::shared_ptr<const Texture> texture;
        bool done = false;
    };

    // Moves one load on; false once it has ended (loaded or failed).
    void advance(Ad& ad, Creative& creative);
    void fail(Ad& ad, Creative& creative, std::string why);
    std::string readDescription(Ad& ad, Creative& creative);
    std::string decodePicture(Ad& ad, Creative& creative);
    void attachToRenderer();
    // Takes the screen off the renderer it draws through, while that is still the engine's.
    void detachFromRenderer();
    // The engine it is part of, or else the current one; null when there is none.
    Engine* runningEngine() const;
    HttpClient* http() const;

    void impression(Ad& ad) override;
    void clicked(Ad& ad, const std::string& clickUrl) override;
    void closedByPlayer(Ad& ad) override;

    Limits limits_;
    HouseAdScreen screen_{*this};
    std::map<const Ad*, Creative> creatives_;
    RenderSystem* renderer_ = nullptr;  // the one the screen draws through, while it is the engine's
};

}  // namespace engine
