#pragma once
// Plays a timeline of input events from a text script into Input, so the
// headless program and tests can drive a scene exactly the same way every run.
//
// Script grammar: one event per line, fields separated by spaces or tabs. A
// blank line, or one whose first non-blank character is '#', is ignored.
// Every event starts with its time: seconds of unscaled time since the start,
// a decimal number >= 0, never smaller than the previous event's time.
//
//   <time> key down|up <Key>              a key name as in keyName ("Escape", "UpArrow", "A")
//   <time> axis <Name> <value>            sets a virtual axis as a widget would; value -1..1;
//                                         the name is every word between "axis" and the value
//   <time> pointer move <x> <y>           pointer position in pixels from the bottom-left
//   <time> pointer down|up <button>       0 left, 1 right, 2 middle
//   <time> scroll <notches>               wheel notches, positive away from the player
//   <time> touch begin <finger> <x> <y>   finger: an integer id >= 0
//   <time> touch move <finger> <x> <y>
//   <time> touch end <finger> <x> <y>
//   <time> touch cancel <finger>
//   <time> screen <width> <height>        screen size in pixels, both > 0
//   <time> focus lost|gained              the window loses focus (the player switched
//                                         away) or gets it back
//   <time> app <event>                    the system's word on the app's life, as a phone
//                                         sends it: will-background, background,
//                                         will-foreground, foreground, low-memory, terminating
//
// Example:
//   # open the pause page with the back key, then steer up for a second
//   0.50 key down Escape
//   0.60 key up Escape
//   1.0  axis Vertical 1
//   2.0  axis Vertical 0
//
// Loading checks every line and also that touch move/end/cancel name a finger
// that is down and touch begin one that is not. The first bad line is reported
// as a std::runtime_error whose message reads "FILE:LINE: what was wrong".

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

class ScriptedInputBackend : public InputBackend {
public:
    // The largest script file load() reads, in bytes: hours of recorded play
    // fit in far less, and a wrong path (a log, a device) cannot exhaust memory.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // Reads and checks a script file; throws std::runtime_error on a file that
    // cannot be read, is not a regular file (a folder, a device, a pipe), is
    // larger than kMaxFileBytes, or holds a bad line.
    static std::unique_ptr<ScriptedInputBackend> load(const std::filesystem::path& file);
    // Checks a script held in memory; sourceName stands for the file in errors.
    static std::unique_ptr<ScriptedInputBackend> fromString(std::string_view text,
                                                            std::string_view sourceName);

    ~ScriptedInputBackend() override;

    // Applies, in script order, every event due by unscaledSeconds that was not
    // applied yet. A time within a microsecond counts as due, so a frame clock
    // summing 1/60 s steps does not play an event at 0.5 s one frame late.
    void poll(Input& input, double unscaledSeconds) override;

    // True once every event has been applied.
    bool finished() const;
    std::size_t eventCount() const;
    // Time of the last event in seconds; 0 for an empty script.
    double lastEventTime() const;

private:
    // Defined in the source file, which alone knows the event kinds; so every
    // member that touches events_ is defined there too.
    struct Event;

    explicit ScriptedInputBackend(std::vector<Event> events);

    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
