#pragma once
// The outside pages the game opens. The store account and the addresses are
// settings, so a release can point them elsewhere without a new build.

#include <string>

namespace StoreLinks {

// Setting "StoreHost" (text), default "play.google.com": the app store's web
// host. A value that is not a plain host name (letters, digits, '.', '-',
// an optional ":port") is ignored with a warning.
std::string storeHost();
// "https://<store host>/store/apps/details?id=": an app's page in the store
// once its id is appended.
std::string appDetailsPrefix();
// Setting "StoreAccountName" (text), default "Kelvadra Studio".
std::string storeAccountName();
// The maker's developer page in the app store.
std::string developerPage();
// Setting "AppPackageName" (text), default "com.kelvadra.game": the game's id in the app store.
std::string appPackageName();
// The game's own page in the app store, where players rate it.
std::string appDetailsPage();
// Setting "VideoChannelPage" (text): the studio's channel on the video site,
// opened on its featured page.
std::string videoChannelPage();

}  // namespace StoreLinks
