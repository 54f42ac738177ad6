/*
 * Converts lifecycle events to and from their script names through one table, so both directions
 * agree.
 */
#include "engine/input/AppLifecycle.h"

#include <array>

namespace engine {

namespace {

// Indexed by the enum's value, so the order must follow AppLifecycle; a swap would silently rename
// two events.
constexpr std::array<std::string_view, kAppLifecycleCount> kNames = {
    "will-background", "background", "will-foreground", "foreground", "low-memory", "terminating",
};

}  // namespace

std::string_view appLifecycleName(AppLifecycle event) {
    const int i = static_cast<int>(event);
    return i >= 0 && i < kAppLifecycleCount ? kNames[static_cast<size_t>(i)] : std::string_view("unknown");
}

std::optional<AppLifecycle> parseAppLifecycle(std::string_view name) {
    for (int i = 0; i < kAppLifecycleCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<AppLifecycle>(i);
    return std::nullopt;
}

}  // namespace engine
