/*
 * Turns a text timeline into a checked list of typed events, then replays that list into Input as
 * the clock advances. load reads a file and hands its text to fromString, which feeds one
 * ScriptParser line by line, so a bad line ends in an exception before a backend exists. An event
 * is a time plus a variant with one alternative per kind of input, and poll sends it on through a
 * matching set of lambdas. The parser refuses times that go back, so the list is in time order and
 * the index next_ is the only playback state.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <utility>
#include <set>
#include <stdexcept>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/core/PathProblem.h"
#include "engine/core/QuotedText.h"
#include "engine/input/AppLifecycle.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace engine {

namespace {

// Summed frame steps drift by far less than this over hours of play, and it is
// far below one frame, so it never pulls an event into an earlier frame.
constexpr double kDueTolerance = 1e-6;

struct KeyAction {
    Key key;
    bool down;
};
struct AxisAction {
    std::string name;
    float value;
};
struct PointerMoveAction {
    glm::vec2 position;
};
struct PointerButtonAction {
    int button;
    bool down;
};
struct ScrollAction {
    float notches;
};
enum class TouchStep { Begin, Move, End, Cancel };
// For a Cancel the position is a zero placeholder that poll does not pass on.
struct TouchAction {
    TouchStep step;
    int fingerId;
    glm::vec2 position;
};
struct ScreenAction {
    int width;
    int height;
};
struct FocusAction {
    bool focused;
};
struct AppAction {
    AppLifecycle event;
};

using Action = std::variant<KeyAction, AxisAction, PointerMoveAction, PointerButtonAction,
                            ScrollAction, TouchAction, ScreenAction, FocusAction, AppAction>;

// Inherits from the given lambdas and merges their call operators into one overload set, so
// std::visit picks the lambda by the type the variant holds. An alternative that no lambda accepts
// stops the build.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Clang 14 does not deduce an aggregate's arguments by itself.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The fields are views into line, so they are good only while its text lives. Runs of blanks count
// as one separator: "1.0  axis" gives two fields.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks end with i == start. Skipping that case keeps empty fields out, which
        // parseLine relies on when it takes the first character of field 0.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A field of the line as a message echoes it: quoted, escaped and cut short,
// so a megabyte token or stray bytes cost one short line.
std::string quoted(std::string_view text) { return quotedText(text); }

// A number the line gave, echoed as written; a valid number can still be a
// megabyte of digits.
std::string echoed(std::string_view number) {
    constexpr std::size_t kLongest = 80;
    return number.size() <= kLongest ? std::string(number) : std::string(number.substr(0, kLongest)) + "...";
}

// Parses one script, line by line, and keeps what later lines are checked
// against: the previous time and the fingers that are down.
class ScriptParser {
public:
    // The name is copied, so messages do not depend on the caller's string.
    explicit ScriptParser(std::string_view sourceName) : source_(sourceName) {}

    // The line's time and action; nullopt for a blank or comment line.
    std::optional<std::pair<double, Action>> parseLine(std::string_view line, int lineNumber) {
        // Set before any check runs, because fail puts it in the message.
        lineNumber_ = lineNumber;
        fields_ = splitFields(line);
        // Only the first field can open a comment; a '#' further along is an ordinary field and
        // usually ends up reported as an extra one.
        if (fields_.empty() || fields_[0].front() == '#') return std::nullopt;

        // The time comes before the field count, so a lone word is reported as a bad time rather
        // than as a missing event.
        const double time = parseTime(fields_[0]);
        if (fields_.size() < 2) fail("missing event after the time");
        return std::pair{time, parseAction()};
    }

private:
    // Always throws, so code after a failed check can take the value as good, and functions that
    // return a value may end in a call to it.
    [[noreturn]] void fail(const std::string& message) const {
        throw std::runtime_error(source_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

    // Checks the field count against the event's usage, so a missing or extra
    // field names the form the line should have had.
    void expectFields(std::size_t count, std::string_view usage) const {
        // count includes the time and the event name. For "1 scroll 2 3" the count is 3 and four
        // fields are present, so fields_[3], the "3", is named as unexpected.
        if (fields_.size() < count) fail("incomplete event, expected \"<time> " + std::string(usage) + "\"");
        if (fields_.size() > count) fail("unexpected " + quoted(fields_[count]) + " after the event");
    }

    double parseNumber(std::string_view text, std::string_view what) const {
        double value = 0.0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // The whole field must be used up: "1.5x" stops at the x and is refused. from_chars also
        // accepts "inf" and "nan", which the isfinite test turns away.
        if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
            fail("bad number " + quoted(text) + " for the " + std::string(what));
        }
        return value;
    }

    int parseInteger(std::string_view text, std::string_view what) const {
        int value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // "1.5" stops at the dot and a value too large for int sets ec, so both fail. Negative
        // numbers pass; callers check their own range.
        if (ec != std::errc() || ptr != end) fail("bad number " + quoted(text) + " for the " + std::string(what));
        return value;
    }

    // Reads fields_[first] and the one after it without a check, so the caller must have verified
    // the field count.
    glm::vec2 parsePosition(std::size_t first) const {
        return glm::vec2(static_cast<float>(parseNumber(fields_[first], "x position")),
                         static_cast<float>(parseNumber(fields_[first + 1], "y position")));
    }

    double parseTime(std::string_view text) {
        const double time = parseNumber(text, "time");
        if (time < 0.0) fail("time " + echoed(text) + " is negative");
        // Equal times are allowed, which lets several events share one moment; they keep their
        // script order. After 0.60, another 0.60 passes and 0.55 fails.
        if (time < previousTime_) {
            fail("time " + echoed(text) + " goes back before the previous event's " + echoed(previousTimeText_));
        }
        previousTime_ = time;
        // Kept as written, so the message shows "0.50" as the script has it and not a reformatted
        // number.
        previousTimeText_ = std::string(text);
        return time;
    }

    // Looks at fields_[2], so expectFields must have run first. True means down.
    bool parseDirection(std::string_view usage) const {
        if (fields_[2] == "down") return true;
        if (fields_[2] == "up") return false;
        fail("expected down or up, not " + quoted(fields_[2]) + " in \"<time> " + std::string(usage) + "\"");
    }

    // Matches the second field exactly, case included. Each branch checks its own field count
    // before it reads past the event name.
    Action parseAction() {
        const std::string_view event = fields_[1];
        if (event == "key") return parseKey();
        if (event == "axis") return parseAxis();
        if (event == "pointer") return parsePointer();
        if (event == "scroll") {
            expectFields(3, "scroll <notches>");
            return ScrollAction{static_cast<float>(parseNumber(fields_[2], "scroll notches"))};
        }
        if (event == "touch") return parseTouch();
        if (event == "screen") return parseScreen();
        if (event == "focus") {
            expectFields(3, "focus lost|gained");
            // Without this test the comparison below would take any other word for "lost".
            if (fields_[2] != "lost" && fields_[2] != "gained") fail("expected lost or gained, not " + quoted(fields_[2]) + " after focus");
            return FocusAction{fields_[2] == "gained"};
        }
        if (event == "app") {
            expectFields(3, "app <lifecycle event>");
            const std::optional<AppLifecycle> lifecycle = parseAppLifecycle(fields_[2]);
            if (!lifecycle) {
                fail("unknown app event " + quoted(fields_[2]) +
                     " (expected will-background, background, will-foreground, foreground, low-memory or terminating)");
            }
            return AppAction{*lifecycle};
        }
        fail("unknown event " + quoted(event) + " (expected key, axis, pointer, scroll, touch, screen, focus or app)");
    }

    Action parseKey() const {
        constexpr std::string_view usage = "key down|up <Key>";
        expectFields(4, usage);
        const bool down = parseDirection(usage);
        const std::optional<Key> key = parseKeyName(fields_[3]);
        if (!key) fail("unknown key name " + quoted(fields_[3]));
        return KeyAction{*key, down};
    }

    // An axis name may hold several words, so the field count is open-ended and the last field is
    // the value. In "1.0 axis Mouse X 0.5" the name starts as "Mouse", the loop adds "X" and stops
    // before "0.5". Runs of blanks inside a name become one space.
    Action parseAxis() const {
        if (fields_.size() < 4) fail("incomplete event, expected \"<time> axis <Name> <value>\"");
        std::string name(fields_[2]);
        for (std::size_t i = 3; i + 1 < fields_.size(); ++i) {
            name += ' ';
            name += fields_[i];
        }
        const double value = parseNumber(fields_.back(), "axis value");
        // VirtualInput::setAxis would clamp quietly and play 1.5 as 1; a script gets an error
        // instead.
        if (value < -1.0 || value > 1.0) fail("axis value " + echoed(fields_.back()) + " is outside -1..1");
        return AxisAction{std::move(name), static_cast<float>(value)};
    }

    Action parsePointer() const {
        if (fields_.size() >= 3 && fields_[2] == "move") {
            expectFields(5, "pointer move <x> <y>");
            return PointerMoveAction{parsePosition(3)};
        }
        // The quotes inside this text close the first form and open the second, so the message
        // below shows two separately quoted usages.
        constexpr std::string_view usage = "pointer move <x> <y>\" or \"<time> pointer down|up <button>";
        if (fields_.size() < 3) fail("incomplete event, expected \"<time> " + std::string(usage) + "\"");
        // Tested before the field count, so a wrong word is named even when the button is missing
        // as well.
        if (fields_[2] != "down" && fields_[2] != "up") {
            fail("expected move, down or up, not " + quoted(fields_[2]) + " after pointer");
        }
        expectFields(4, "pointer down|up <button>");
        const int button = parseInteger(fields_[3], "pointer button");
        if (button < 0 || button >= Input::kMouseButtonCount) {
            fail("pointer button " + echoed(fields_[3]) + " is not 0 (left), 1 (right) or 2 (middle)");
        }
        return PointerButtonAction{button, fields_[2] == "down"};
    }

    // Not const, unlike most of the event parsers: it records which fingers are down, so a touch
    // line is judged against the touch lines before it.
    Action parseTouch() {
        if (fields_.size() < 4) fail("incomplete event, expected \"<time> touch begin|move|end|cancel <finger> ...\"");
        const std::string_view stepName = fields_[2];
        TouchStep step;
        if (stepName == "begin") {
            step = TouchStep::Begin;
        } else if (stepName == "move") {
            step = TouchStep::Move;
        } else if (stepName == "end") {
            step = TouchStep::End;
        } else if (stepName == "cancel") {
            step = TouchStep::Cancel;
        } else {
            fail("expected begin, move, end or cancel, not " + quoted(stepName) + " after touch");
        }

        // A cancel carries no position, hence four fields where the other steps need six.
        if (step == TouchStep::Cancel) {
            expectFields(4, "touch cancel <finger>");
        } else {
            expectFields(6, "touch " + std::string(stepName) + " <finger> <x> <y>");
        }
        const int finger = parseInteger(fields_[3], "finger id");
        if (finger < 0) fail("finger id " + echoed(fields_[3]) + " is negative");

        // Input quietly ignores a move for a finger that is not down, because
        // real devices do send such strays; in a script it is always a mistake.
        const bool down = fingersDown_.count(finger) > 0;
        if (step == TouchStep::Begin && down) fail("touch begin for finger " + std::to_string(finger) + ", which is already down");
        if (step != TouchStep::Begin && !down) {
            fail("touch " + std::string(stepName) + " for finger " + std::to_string(finger) + ", which is not down");
        }
        // Updated only once both checks have passed. Begin, move, end and begin again for finger 0
        // is accepted, as End frees the id. A finger still down when the script ends is not an
        // error.
        if (step == TouchStep::Begin) fingersDown_.insert(finger);
        if (step == TouchStep::End || step == TouchStep::Cancel) fingersDown_.erase(finger);

        // A cancel line has no fields_[4], so parsing a position for it would read past the end of
        // the vector.
        const glm::vec2 position = step == TouchStep::Cancel ? glm::vec2(0.0f) : parsePosition(4);
        return TouchAction{step, finger, position};
    }

    Action parseScreen() const {
        expectFields(4, "screen <width> <height>");
        const int width = parseInteger(fields_[2], "screen width");
        const int height = parseInteger(fields_[3], "screen height");
        if (width <= 0 || height <= 0) {
            fail("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
        }
        return ScreenAction{width, height};
    }

    std::string source_;
    int lineNumber_ = 0;
    // Views into the line being parsed, replaced on each parseLine call.
    std::vector<std::string_view> fields_;
    double previousTime_ = 0.0;
    // Changes together with previousTime_; "0" matches its starting value.
    std::string previousTimeText_ = "0";
    // Ids begun and not yet ended or cancelled by the lines read so far. Used for checking only;
    // playback does not consult it.
    std::set<int> fingersDown_;
};

}  // namespace

struct ScriptedInputBackend::Event {
    double time;
    Action action;
};

ScriptedInputBackend::ScriptedInputBackend(std::vector<Event> events) : events_(std::move(events)) {}

// Destroying a vector of Event needs the complete type, so this default cannot move to the header.
ScriptedInputBackend::~ScriptedInputBackend() = default;

std::unique_ptr<ScriptedInputBackend> ScriptedInputBackend::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    if (const std::string problem = pathProblem(file); !problem.empty())
        throw std::runtime_error(name + ": cannot open input script: it " + problem);
    std::error_code ec;
    // This overload reports failure through ec instead of throwing. A failed lookup yields a type
    // that is not a regular file, so the next test covers it too.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Checked before opening: opening a pipe would block, and a folder or a
    // device would read as an empty or endless script.
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error(name + ": the input script is not a regular file");
    // Binary mode leaves line endings alone, so the size limit counts real bytes; fromString deals
    // with the carriage returns.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot open input script");
    // Read in bulk up to one byte past the cap, which tells a file at the
    // limit from a longer one even if the file grew after it was checked.
    std::string text;
    std::array<char, 64 * 1024> chunk;
    // The cap is 64 chunks of 64 KiB. A file of exactly that size passes the test once more, reads
    // nothing and is accepted; a longer one goes over and is refused below. A short last read ends
    // the loop, but its bytes are appended first.
    while (in && text.size() <= kMaxFileBytes) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits in the normal course, so only the bad bit marks
    // a real read error.
    if (in.bad()) throw std::runtime_error(name + ": cannot read input script");
    if (text.size() > kMaxFileBytes) {
        throw std::runtime_error(name + ": the input script is larger than " + std::to_string(kMaxFileBytes >> 20) +
                                 " MB");
    }
    return fromString(text, name);
}

std::unique_ptr<ScriptedInputBackend> ScriptedInputBackend::fromString(std::string_view text,
                                                                       std::string_view sourceName) {
    ScriptParser parser(sourceName);
    std::vector<Event> events;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= a last line without a newline is handled like the rest, and text ending in a newline
    // yields one more empty line, which the parser skips. For "a\nb" start goes 0, 2, 4 and the
    // loop stops, as 4 is past the size 3. Empty text gives no events.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // splitFields does not split on a carriage return, so with Windows line endings it would
        // stick to the last field and spoil a key name or number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // an editor.
        if (auto parsed = parser.parseLine(line, ++lineNumber)) {
            events.push_back(Event{parsed->first, std::move(parsed->second)});
        }
        start = end + 1;
    }
    Log::debug("ScriptedInputBackend: " + std::to_string(events.size()) + " events from " + std::string(sourceName));
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<ScriptedInputBackend>(new ScriptedInputBackend(std::move(events)));
}

// True from the start for a script without events.
bool ScriptedInputBackend::finished() const { return next_ == events_.size(); }

std::size_t ScriptedInputBackend::eventCount() const { return events_.size(); }

// The last event has the largest time because the parser keeps times from going back. back() on an
// empty vector is undefined, hence the test.
double ScriptedInputBackend::lastEventTime() const { return events_.empty() ? 0.0 : events_.back().time; }

// unscaledSeconds is the total since the start, not the length of a frame. With events at 0.5 and
// 0.6, going from 0.4 to 0.55 plays the first, while a jump from 0.4 to 0.7 plays both in one
// call. A smaller time than before replays nothing, as next_ only moves forward.
void ScriptedInputBackend::poll(Input& input, double unscaledSeconds) {
    const auto apply = Overloaded{
        [&](const KeyAction& a) { input.keyEvent(a.key, a.down); },
        [&](const AxisAction& a) { input.virtualInput().setAxis(a.name, a.value); },
        [&](const PointerMoveAction& a) { input.pointerMove(a.position); },
        [&](const PointerButtonAction& a) { input.pointerButton(a.button, a.down); },
        [&](const ScrollAction& a) { input.scroll(a.notches); },
        [&](const TouchAction& a) {
            switch (a.step) {
                case TouchStep::Begin: input.touchBegin(a.fingerId, a.position); break;
                case TouchStep::Move: input.touchMove(a.fingerId, a.position); break;
                case TouchStep::End: input.touchEnd(a.fingerId, a.position); break;
                case TouchStep::Cancel: input.touchCancel(a.fingerId); break;
            }
        },
        [&](const ScreenAction& a) { input.setScreenSize(a.width, a.height); },
        [&](const FocusAction& a) { input.setAppFocused(a.focused); },
        [&](const AppAction& a) { input.appLifecycle(a.event); },
    };
    // An event at 0.5 is due at 0.4999999, since adding the tolerance gives 0.5000009; at 0.49 it
    // still waits. Stopping at the first event not yet due is enough because the times are in
    // order.
    while (next_ < events_.size() && events_[next_].time <= unscaledSeconds + kDueTolerance) {
        std::visit(apply, events_[next_].action);
        // Moves on after the event is applied, so an exception from Input leaves next_ at that
        // event.
        ++next_;
    }
}

}  // namespace engine
