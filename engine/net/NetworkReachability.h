#pragma once
// Whether the system reports a network: some interface that is up and
// running, not loopback, with an address that is not link-local. It says
// nothing of whether a server answers; it lets the game skip the network at
// once when there is none. A developer or a test forces the answer with the
// settings key kForceSetting ("on" or "off"; absent or empty: ask the system).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/EngineModule.h"

namespace engine {

// One address of one interface, as the system lists it.
struct NetworkInterfaceAddress {
    enum class Family { None, Ipv4, Ipv6 };
    std::string interfaceName;
    bool up = false;
    bool running = false;
    bool loopback = false;
    Family family = Family::None;
    std::array<uint8_t, 16> address{};  // network byte order; the first 4 bytes for IPv4
};

class NetworkReachability : public EngineModule {
public:
    static constexpr const char* kModuleName = "network reachability (NetworkReachability)";
    // A string in the engine's settings store: "on" forces a network, "off"
    // forces none; any other value is ignored with a warning.
    static constexpr std::string_view kForceSetting = "engine.network.force";

    // The forced answer when the engine's settings give one, else the
    // system's. Asks the system on every call (a few system calls): ask when
    // about to go online, not every frame.
    bool reachable() const;

    // The system's own answer, from its interface list.
    static bool systemReportsNetwork();
    static std::vector<NetworkInterfaceAddress> systemAddresses();
    // True when one of the addresses counts as a network (see above).
    static bool anyNetwork(const std::vector<NetworkInterfaceAddress>& addresses);

private:
    mutable std::string lastIgnored_;  // the last ignored setting value, warned about once
};

}  // namespace engine
