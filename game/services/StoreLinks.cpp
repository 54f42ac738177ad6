#include "game/services/StoreLinks.h"

#include <cctype>

#include "engine/runtime/Engine.h"

namespace StoreLinks {

namespace {
// Query values are percent-encoded so an account name cannot change the address.
std::string encodeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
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
}  // namespace

std::string storeAccountName() {
    return engine::Engine::current().settings().getString("StoreAccountName", "Kelvadra Studio");
}

std::string developerPage() {
    return "https://play.google.com/store/apps/developer?id=" + encodeQueryValue(storeAccountName());
}

std::string appPackageName() {
    return engine::Engine::current().settings().getString("AppPackageName", "com.kelvadra.game");
}

std::string appDetailsPage() {
    return "https://play.google.com/store/apps/details?id=" + encodeQueryValue(appPackageName());
}

std::string videoChannelPage() {
    return engine::Engine::current().settings().getString("VideoChannelPage",
                                                          "https://www.youtube.com/@KelvadraStudio/featured");
}

}  // namespace StoreLinks
