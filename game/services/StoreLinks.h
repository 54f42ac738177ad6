#pragma once
// The outside pages the game opens. The store account and the addresses are
// settings, so a release can point them elsewhere without a new build.

#include <string>

namespace StoreLinks {

// Setting "StoreAccountName" (text), default "Kelvadra Studio".
std::string storeAccountName();
// The maker's developer page in the app store.
std::string developerPage();

}  // namespace StoreLinks
