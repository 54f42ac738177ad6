/*
 * Loads an ad in two HTTP requests, first a JSON description and then the picture it names, and
 * puts the decoded texture on the screen. Progress is kept per ad in creatives_, keyed by the ad's
 * address: beginLoad makes the entry and sends the first request, step polls unfinished entries
 * once a frame through advance, and forget erases the entry. A failure at either stage ends in
 * fail, which queues the error text for the game. The base class runs the callbacks after step, so
 * nothing here calls game code directly.
 */
#include "engine/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/HouseAdPicture.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for a negative char, which bytes
    // above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

// Encodes byte by byte, so "a b/c" becomes "a%20b%2Fc" and a slash in a placement cannot start a
// new path segment.
std::string percentEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string trimmedServer(std::string_view server) {
    while (!server.empty() && server.back() == '/') server.remove_suffix(1);
    return std::string(server);
}

// The text of a JSON value's type, for a message about a wrong one.
std::string typeName(const nlohmann::json& value) { return value.type_name(); }

HttpOptions capped(size_t maxBodyBytes) {
    HttpOptions options;
    options.maxBodyBytes = maxBodyBytes;
    return options;
}

}  // namespace

// The renderer goes first: detachFromRenderer asks engine() whether the renderer is still the
// engine's, which it can't do once detachFromEngine has run.
HouseAdNetwork::~HouseAdNetwork() {
    detachFromRenderer();
    renderer_ = nullptr;
    // The base class lets the ads go; this class's part of them goes first.
    detachFromEngine();
}

std::string HouseAdNetwork::descriptionAddress(std::string_view server, std::string_view placement) {
    return trimmedServer(server) + "/ads/" + percentEncode(placement);
}

std::string HouseAdNetwork::originOf(std::string_view url) {
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos) return "";
    const std::string scheme = lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https") return "";
    std::string_view rest = url.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return "";
    std::string host;
    std::string port;
    // A bracketed IPv6 host has colons of its own, so a port is looked for only after the closing
    // bracket.
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return "";
        host = lower(authority.substr(0, close + 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return "";
            port = std::string(after.substr(1));
        }
    } else {
        const size_t colon = authority.rfind(':');
        host = lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = std::string(authority.substr(colon + 1));
    }
    if (host.empty() || host == "[]") return "";
    if (port.empty()) port = scheme == "https" ? "443" : "80";
    // Digits only, then leading zeros are dropped; a port of nothing but zeros keeps one.
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return "";
    // "080" and "80" are the same port.
    port.erase(0, std::min(port.find_first_not_of('0'), port.size() - 1));
    return scheme + "://" + host + ":" + port;
}

std::shared_ptr<const Texture> HouseAdNetwork::pictureOf(const Ad& ad) const {
    auto it = creatives_.find(&ad);
    return it != creatives_.end() && it->second.done ? it->second.texture : nullptr;
}

Engine* HouseAdNetwork::runningEngine() const { return engine() ? engine() : Engine::currentOrNull(); }

HttpClient* HouseAdNetwork::http() const {
    Engine* e = runningEngine();
    return e ? e->module<HttpClient>() : nullptr;
}

// The base class has already set the ad to Loading, which deliver requires before it accepts a
// Loaded or Failed report. Failures here are only queued, so the game hears of them at a later
// delivery.
void HouseAdNetwork::beginLoad(Ad& ad) {
    Creative& creative = creatives_[&ad];
    HttpClient* client = http();
    if (!client) return fail(ad, creative, "no HTTP client in this run");
    const std::string server = trimmedServer(runningEngine()->settings().getString(kServerSetting, kDefaultServer));
    // Kept with the ad, so the picture is checked against the server this load began with even if
    // the setting changes meanwhile.
    creative.origin = originOf(server);
    if (creative.origin.empty()) return fail(ad, creative, "the ad server '" + server + "' is not an http(s) address");
    creative.description = client->get(descriptionAddress(server, ad.placement()), capped(limits_.descriptionBytes));
}

// Marking the entry done stops step from advancing it again; the null texture makes beginShow
// refuse it.
void HouseAdNetwork::fail(Ad& ad, Creative& creative, std::string why) {
    creative.done = true;
    creative.texture = nullptr;
    reportFailed(ad, std::move(why));
}

// Runs before the frame's delivery, so an ad whose picture is decoded here gets its loaded
// callback in the same frame. Advancing an ad only queues reports, which leaves the list being
// walked unchanged.
void HouseAdNetwork::step(Engine& engine) {
    attachToRenderer();
    screen_.handleInput(engine.input());
    for (const auto& ad : ads()) {
        auto it = creatives_.find(ad.get());
        if (it != creatives_.end() && !it->second.done) advance(*ad, it->second);
    }
}

// Checked every frame, so the overlay follows when the engine's renderer appears, changes or goes
// away.
void HouseAdNetwork::attachToRenderer() {
    RenderSystem* current = engine() ? engine()->module<RenderSystem>() : nullptr;
    if (current == renderer_) return;
    detachFromRenderer();
    renderer_ = current;
    if (renderer_) renderer_->addOverlayProvider(screen_);
}

// Leaves renderer_ as it was; both callers overwrite it right afterwards.
void HouseAdNetwork::detachFromRenderer() {
    // A renderer the engine no longer holds may be gone already.
    if (renderer_ && engine() && engine()->module<RenderSystem>() == renderer_) renderer_->removeOverlayProvider(screen_);
}

// The picture handle tells the stage: until it is valid, the description is still awaited. One
// call handles at most one stage.
void HouseAdNetwork::advance(Ad& ad, Creative& creative) {
    if (!creative.picture.valid()) {
        if (!creative.description.finished()) return;
        std::string why = readDescription(ad, creative);
        if (!why.empty()) return fail(ad, creative, std::move(why));
        return;
    }
    if (!creative.picture.finished()) return;
    std::string why = decodePicture(ad, creative);
    if (!why.empty()) return fail(ad, creative, std::move(why));
    creative.done = true;
    reportLoaded(ad);
}

// Returns the error text, or "" once the picture has been requested.
std::string HouseAdNetwork::readDescription(Ad& ad, Creative& creative) {
    const HttpRequest& request = creative.description;
    const std::string what = "ad '" + ad.placement() + "'";
    if (!request.succeeded()) return what + ": " + request.error();
    if (request.statusCode() != 200)
        return what + ": the ad server answered HTTP " + std::to_string(request.statusCode());
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(request.body(), nullptr, false);
    if (doc.is_discarded()) return what + ": the description is not JSON";
    if (!doc.is_object()) return what + ": the description is a JSON " + typeName(doc) + ", not an object";
    const auto field = [&](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    // Both are required and must be strings, which the unguarded reads further down rely on.
    for (const char* name : {"image", "click"}) {
        const nlohmann::json* value = field(name);
        if (!value) return what + ": the description has no \"" + name + "\"";
        if (!value->is_string()) return what + ": \"" + name + "\" is a " + typeName(*value) + ", not text";
    }
    if (const nlohmann::json* placement = field("placement"); placement && !placement->is_string())
        return what + ": \"placement\" is a " + typeName(*placement) + ", not text";
    // Optional and only checked; the texture takes its size from the decoded picture.
    for (const char* name : {"width", "height"}) {
        const nlohmann::json* value = field(name);
        if (!value) continue;
        if (!value->is_number_integer() || value->get<long long>() <= 0)
            return what + ": \"" + name + "\" is not a positive whole number";
    }

    std::string image = (*field("image")).get<std::string>();
    // A path alone is on the server itself.
    if (!image.empty() && image.front() == '/' && (image.size() < 2 || image[1] != '/')) image = creative.origin + image;
    if (originOf(image) != creative.origin)
        return what + ": the picture '" + image + "' is not on the ad server (" + creative.origin + ")";
    creative.clickUrl = (*field("click")).get<std::string>();

    HttpClient* client = http();
    if (!client) return what + ": no HTTP client in this run";
    creative.picture = client->get(image, capped(limits_.pictureBytes));
    return "";
}

std::string HouseAdNetwork::decodePicture(Ad& ad, Creative& creative) {
    const HttpRequest& request = creative.picture;
    const std::string what = "ad '" + ad.placement() + "' picture";
    if (!request.succeeded()) return what + ": " + request.error();
    if (request.statusCode() != 200) return what + ": the ad server answered HTTP " + std::to_string(request.statusCode());
    // The redirect rule of the HTTP client keeps the answer on the same origin.
    HouseAdPicture::Decoded picture =
        HouseAdPicture::decode(request.body(), {limits_.pictureSide, limits_.picturePixels});
    if (!picture.error.empty()) return what + ": " + picture.error;
    auto texture = std::make_shared<Texture>("HouseAd " + ad.placement(), picture.width, picture.height,
                                             std::move(picture.rgba));
    // Clamping keeps filtering at the border from mixing in the opposite edge.
    texture->setWrap(TextureWrap::Clamp);
    texture->setMipmaps(false);
    creative.texture = std::move(texture);
    return "";
}

// Returning false leaves the ad Loaded, so the game can try again; only the full-screen path can
// refuse an ad that has its texture.
bool HouseAdNetwork::beginShow(Ad& ad) {
    auto it = creatives_.find(&ad);
    if (it == creatives_.end() || !it->second.texture) return false;
    std::shared_ptr<Ad> held = ad.shared_from_this();
    if (ad.kind() == AdKind::Banner) {
        screen_.showBanner(held, it->second.texture, it->second.clickUrl);
        return true;
    }
    return screen_.showFullScreen(held, it->second.texture, it->second.clickUrl);
}

// The entry must go while the ad still exists: the key is a bare address, and a later ad allocated
// there would find the old entry.
void HouseAdNetwork::forget(Ad& ad) {
    screen_.remove(ad);
    // Dropping the handles lets the HTTP client finish the transfers unread.
    creatives_.erase(&ad);
}

void HouseAdNetwork::impression(Ad& ad) { reportImpression(ad); }

// The report waits for delivery while the address is opened at once, so the opener runs before the
// game's clicked callback. An empty address still counts as a click.
void HouseAdNetwork::clicked(Ad& ad, const std::string& clickUrl) {
    reportClicked(ad);
    Engine* e = runningEngine();
    // The opener's allowlist decides; a refused address is logged there.
    if (e && !clickUrl.empty()) e->urlOpener().open(clickUrl);
}

// The ad leaves the screen now but becomes Closed only on delivery. The closed callback comes
// before notValidated, and if it disposes the ad, the second report is dropped.
void HouseAdNetwork::closedByPlayer(Ad& ad) {
    screen_.remove(ad);
    reportClosed(ad);
    // No reward server stands behind house ads: a rewarded video is never validated.
    if (ad.kind() == AdKind::RewardedVideo) reportValidated(ad, false);
}

}  // namespace engine
