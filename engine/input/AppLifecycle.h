#pragma once
// What the operating system tells a phone app about its life: it is going to
// the background or coming back, memory is short, or it is being ended. The
// platform layer turns the window library's events into these; input scripts
// can play them too, so a headless run meets them exactly as a phone would.

#include <optional>
#include <string_view>

namespace engine {

enum class AppLifecycle {
    WillEnterBackground,  // the player is switching away; the app still runs for a moment
    DidEnterBackground,   // the app is hidden and may be frozen or ended without warning
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,    // the system is short of memory: drop what can be made again
    Terminating,  // the system is ending the app: save and quit
};

inline constexpr int kAppLifecycleCount = static_cast<int>(AppLifecycle::Terminating) + 1;

// The two steps of going away, and the two of coming back.
constexpr bool leavesForeground(AppLifecycle event) {
    return event == AppLifecycle::WillEnterBackground || event == AppLifecycle::DidEnterBackground;
}
constexpr bool returnsToForeground(AppLifecycle event) {
    return event == AppLifecycle::WillEnterForeground || event == AppLifecycle::DidEnterForeground;
}

// The event's name as input scripts write it: "will-background", "background",
// "will-foreground", "foreground", "low-memory", "terminating".
std::string_view appLifecycleName(AppLifecycle event);
std::optional<AppLifecycle> parseAppLifecycle(std::string_view name);

}  // namespace engine
