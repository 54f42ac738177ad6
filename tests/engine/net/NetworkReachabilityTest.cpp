/*
 * Tests the decision whether a list of interface addresses amounts to a network, and the setting
 * that overrides it. The static decision gets hand-built lists, so its expected answers are fixed.
 * The later tests ask the real system, whose answer differs between machines, so they compare one
 * answer with another instead. The override is read from the settings of the engine the module was
 * added to; a module on no engine gives the system's answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/runtime/Engine.h"

using engine::NetworkInterfaceAddress;
using engine::NetworkReachability;
using Family = NetworkInterfaceAddress::Family;

namespace {

// The bytes go to the front of the address field in network order: four for IPv4, none for
// Family::None. std::copy does not check the room, so the list must not be longer than the field.
NetworkInterfaceAddress address(const char* name, bool up, bool running, bool loopback, Family family,
                                std::initializer_list<uint8_t> bytes) {
    NetworkInterfaceAddress a;
    a.interfaceName = name;
    a.up = up;
    a.running = running;
    a.loopback = loopback;
    a.family = family;
    std::copy(bytes.begin(), bytes.end(), a.address.begin());
    return a;
}

TEST(NetworkReachability, OnlyAnInterfaceInUseWithARealAddressCountsAsANetwork) {
    const auto loopback4 = address("lo", true, true, true, Family::Ipv4, {127, 0, 0, 1});
    const auto loopback6 = address("lo", true, true, true, Family::Ipv6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    const auto wired = address("eth0", true, true, false, Family::Ipv4, {192, 168, 1, 20});
    const auto global6 = address("wlan0", true, true, false, Family::Ipv6, {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
    struct Case {
        const char* name;
        std::vector<NetworkInterfaceAddress> addresses;
        bool network;
    };
    const Case cases[] = {
        {"nothing listed", {}, false},
        {"loopback only", {loopback4, loopback6}, false},
        {"a wired address", {loopback4, wired}, true},
        {"a global IPv6 address", {loopback6, global6}, true},
        {"interface down", {address("eth0", false, false, false, Family::Ipv4, {192, 168, 1, 20})}, false},
        {"up without carrier", {address("eth0", true, false, false, Family::Ipv4, {192, 168, 1, 20})}, false},
        {"no address (link layer entry)", {address("eth0", true, true, false, Family::None, {})}, false},
        {"IPv4 link-local", {address("eth0", true, true, false, Family::Ipv4, {169, 254, 3, 4})}, false},
        {"IPv6 link-local", {address("eth0", true, true, false, Family::Ipv6, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 1})}, false},
        {"unspecified address", {address("eth0", true, true, false, Family::Ipv4, {0, 0, 0, 0})}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkReachability::anyNetwork(c.addresses), c.network) << c.name;
}

TEST(NetworkReachability, TheSettingForcesTheAnswerBothWays) {
    engine::Engine engine;
    NetworkReachability reachability;
    engine.addModule(reachability);
    // Taken before any setting is written, as the reference for the unforced answers below.
    const bool system = NetworkReachability::systemReportsNetwork();

    engine.settings().setString(NetworkReachability::kForceSetting, "on");
    EXPECT_TRUE(reachability.reachable());
    engine.settings().setString(NetworkReachability::kForceSetting, "off");
    EXPECT_FALSE(reachability.reachable());
    engine.settings().deleteKey(NetworkReachability::kForceSetting);
    EXPECT_EQ(reachability.reachable(), system);

    auto log = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(log);
    // "yes" is neither "on" nor "off", so the system's answer stands and a warning is logged.
    engine.settings().setString(NetworkReachability::kForceSetting, "yes");
    EXPECT_EQ(reachability.reachable(), system);
    EXPECT_EQ(reachability.reachable(), system);
    EXPECT_EQ(log->count("'engine.network.force' is 'yes'"), 1u) << "warned once, not on every question";
    // Sinks are registered on the log as a whole, so one left here would go on collecting from
    // later tests.
    engine::Log::removeSink(log);
}

TEST(NetworkReachability, TheSystemsAnswerComesFromItsInterfaces) {
    // What this machine has is not known here; the list always has loopback,
    // which never counts.
    auto addresses = NetworkReachability::systemAddresses();
    for (const auto& a : addresses) {
        // Each loopback entry is asked about alone, since another interface in the same list could
        // make the answer true.
        if (a.loopback) {
            EXPECT_FALSE(NetworkReachability::anyNetwork({a})) << a.interfaceName;
        }
    }
    EXPECT_EQ(NetworkReachability::systemReportsNetwork(), NetworkReachability::anyNetwork(addresses));
    NetworkReachability bare;  // on no engine: nothing forces it
    EXPECT_EQ(bare.reachable(), NetworkReachability::systemReportsNetwork());
}

}  // namespace
