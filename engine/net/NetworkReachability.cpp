/*
 * Tells whether a network is present, from a forced setting or from the system's interface list.
 * The setting is looked at first; without a usable one, the list is copied into plain records and
 * a separate test looks for one that counts. That test touches no system state, so it can judge
 * any list handed to it. The one thing remembered between calls is the last ignored setting value.
 */
#include "engine/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Link-local addresses are made up by the host itself when no network gave
// it one (169.254.0.0/16, fe80::/10): they reach nothing beyond the cable.
bool linkLocal(const NetworkInterfaceAddress& a) {
    if (a.family == NetworkInterfaceAddress::Family::Ipv4) return a.address[0] == 169 && a.address[1] == 254;
    // The prefix is 10 bits long, so only the top two bits of the second byte count: 0xbf & 0xc0
    // is 0x80 and matches, 0xc0 & 0xc0 is 0xc0 and does not.
    return a.address[0] == 0xfe && (a.address[1] & 0xc0) == 0x80;
}

bool unsetAddress(const NetworkInterfaceAddress& a) {
    size_t length = a.family == NetworkInterfaceAddress::Family::Ipv4 ? 4 : 16;
    return std::all_of(a.address.begin(), a.address.begin() + length, [](uint8_t b) { return b == 0; });
}

}  // namespace

bool NetworkReachability::reachable() const {
    if (Engine* owner = engine()) {
        std::string forced = owner->settings().getString(kForceSetting);
        if (forced == "on") return true;
        if (forced == "off") return false;
        if (!forced.empty() && forced != lastIgnored_) {
            Log::warning("Setting '" + std::string(kForceSetting) + "' is '" + forced +
                         "': only \"on\" and \"off\" force the network; asking the system");
        }
        // Stored even when empty, so clearing the setting and then giving the same bad value again
        // warns again.
        lastIgnored_ = forced;
    }
    return systemReportsNetwork();
}

bool NetworkReachability::systemReportsNetwork() { return anyNetwork(systemAddresses()); }

std::vector<NetworkInterfaceAddress> NetworkReachability::systemAddresses() {
    std::vector<NetworkInterfaceAddress> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::warning(std::string("The system's network interfaces cannot be read: ") + std::strerror(errno));
        return found;
    }
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        NetworkInterfaceAddress a;
        a.interfaceName = entry->ifa_name ? entry->ifa_name : "";
        a.up = (entry->ifa_flags & IFF_UP) != 0;
        a.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        a.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may carry no address, hence the null test. Those entries and other address
        // families are still listed, but keep Family::None, which anyNetwork() rejects.
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            a.family = NetworkInterfaceAddress::Family::Ipv4;
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            std::memcpy(a.address.data(), &v4->sin_addr, 4);
        } else if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET6) {
            a.family = NetworkInterfaceAddress::Family::Ipv6;
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            std::memcpy(a.address.data(), &v6->sin6_addr, 16);
        }
        found.push_back(a);
    }
    freeifaddrs(list);
    return found;
}

bool NetworkReachability::anyNetwork(const std::vector<NetworkInterfaceAddress>& addresses) {
    // One record must pass every test by itself; an address on one interface cannot make up for
    // another being down.
    return std::any_of(addresses.begin(), addresses.end(), [](const NetworkInterfaceAddress& a) {
        return a.up && a.running && !a.loopback && a.family != NetworkInterfaceAddress::Family::None &&
               !unsetAddress(a) && !linkLocal(a);
    });
}

}  // namespace engine
