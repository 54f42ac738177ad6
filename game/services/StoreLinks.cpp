/*
 * Builds the game's outside addresses out of settings that are read again at each call, so a
 * changed setting shows in the next address. The host is checked before it goes into a URL, and
 * the account name and package id are percent-encoded, while the video page is returned just as
 * stored. storeHost and appDetailsPrefix have an answer before an engine exists; the other
 * functions go through Engine::current().
 */
#include "game/services/StoreLinks.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace StoreLinks {

namespace {
// Query values are percent-encoded so an account name cannot change the address.
std::string encodeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned because a negative char would be undefined for isalnum and
    // would index hex out of range. A space, 0x20, becomes "%20": the high half picks '2', the low
    // half '0'.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

constexpr char kDefaultStoreHost[] = "play.google.com";

bool plainHost(const std::string& host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    // Without a colon this is npos, so each character falls under the host rule. "shop:8080"
    // passes, "shop:" fails the last test for its empty port, and "shop:80:1" fails because the
    // second colon is not a digit.
    const size_t colon = host.find(':');
    for (size_t i = 0; i < host.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(host[i]);
        const bool ok = i < colon ? (std::isalnum(c) || c == '.' || c == '-') : (i == colon || std::isdigit(c));
        if (!ok) return false;
    }
    return colon == std::string::npos || colon + 1 < host.size();
}
}  // namespace

std::string storeHost() {
    // Engine-less callers (a component's defaults read before any engine runs) get the store's own host.
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return kDefaultStoreHost;
    std::string host = e->settings().getString("StoreHost", kDefaultStoreHost);
    if (plainHost(host)) return host;
    engine::Log::warning("StoreHost '" + host + "' is not a host name; using " + kDefaultStoreHost);
    return kDefaultStoreHost;
}

std::string appDetailsPrefix() { return "https://" + storeHost() + "/store/apps/details?id="; }

std::string storeAccountName() {
    return engine::Engine::current().settings().getString("StoreAccountName", "Kelvadra Studio");
}

std::string developerPage() {
    return "https://" + storeHost() + "/store/apps/developer?id=" + encodeQueryValue(storeAccountName());
}

std::string appPackageName() {
    return engine::Engine::current().settings().getString("AppPackageName", "com.kelvadra.game");
}

std::string appDetailsPage() {
    return appDetailsPrefix() + encodeQueryValue(appPackageName());
}

std::string videoChannelPage() {
    return engine::Engine::current().settings().getString("VideoChannelPage",
                                                          "https://www.youtube.com/@KelvadraStudio/featured");
}

}  // namespace StoreLinks
