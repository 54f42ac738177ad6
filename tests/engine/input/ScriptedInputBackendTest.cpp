/*
 * Checks timed input scripts from text to effect. A script is parsed from a string or a file into
 * a backend, and then frames with chosen clock times are played into a shared Input, whose getters
 * show which events took hold. Playback tests depend on the clock moving forward and on each frame
 * starting with beginFrame. The remaining tests never poll: they expect parsing or loading to
 * throw a runtime_error, and compare its text with the file, line and reason a script writer would
 * need.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Runs frames the way the engine does: beginFrame, then the backend's poll.
class ScriptedInputBackendTest : public ::testing::Test {
protected:
    // The time is the absolute script clock, not the length of the frame: successive calls pass
    // 0.1, 0.2, 0.3. Polling has to come second, so that presses and releases lasting one frame
    // are still set when the test reads them.
    void frame(ScriptedInputBackend& backend, double seconds) {
        input.beginFrame();
        backend.poll(input, seconds);
    }

    // GoogleTest builds a new fixture for each test, so fingers, focus and axis values left by one
    // script cannot leak into the next.
    Input input;
};

// The script mixes blank lines, an indented comment and a tab as separator, and still has to yield
// exactly three events.
TEST_F(ScriptedInputBackendTest, AppliesEachEventInTheFrameThatReachesItsTime) {
    auto backend = ScriptedInputBackend::fromString(
        "# back key, then steer up\n"
        "0.5 key down Escape\n"
        "\n"
        "   # indented comment\n"
        "0.6\tkey up Escape\n"
        "1.0 axis Vertical 1\n",
        "steer.input");
    ASSERT_EQ(backend->eventCount(), 3u);
    EXPECT_DOUBLE_EQ(backend->lastEventTime(), 1.0);

    // Zero means "not seen yet", which works because frames are counted from 1.
    int downFrame = 0, upFrame = 0, axisFrame = 0, finishedFrame = 0;
    // Adding 1/60 over and over may land a hair beside 0.5 or 1.0. The expected frames are the
    // exact ones all the same, 0.5 * 60 = 30, 0.6 * 60 = 36 and 1.0 * 60 = 60, so an event must
    // not slip a frame through rounding.
    double clock = 0.0;  // summed like a fixed 1/60 s frame clock, rounding and all
    for (int number = 1; number <= 70; ++number) {
        clock += 1.0 / 60.0;
        frame(*backend, clock);
        // Overwritten on every hit on purpose: if the press were reported for more than its own
        // frame, the last hit would be later than 30 and the check below would fail. The release
        // on the next line works the same way.
        if (input.backKeyDown()) downFrame = number;
        if (input.getKeyUp(Key::Escape)) upFrame = number;
        // An axis keeps its value after the event, so here the first hit is the one to record,
        // hence the guard against later frames. The same goes for finished().
        if (axisFrame == 0 && input.getAxis("Vertical") == 1.0f) axisFrame = number;
        if (finishedFrame == 0 && backend->finished()) finishedFrame = number;
    }
    EXPECT_EQ(downFrame, 30);
    EXPECT_EQ(upFrame, 36);
    EXPECT_EQ(axisFrame, 60);
    EXPECT_EQ(finishedFrame, 60);
}

// Several events share one time, so a single frame must take them all, in script order. The axis
// name "Ballast Trim" contains a space, which means the value is the last word of the line and
// everything before it belongs to the name.
TEST_F(ScriptedInputBackendTest, DrivesEveryKindOfInput) {
    auto backend = ScriptedInputBackend::fromString(
        "0 screen 1280 800\n"
        "0 pointer move 100 200\n"
        "0.1 pointer move 110 200\n"
        "0.1 pointer down 0\n"
        "0.1 scroll -2\n"
        "0.1 touch begin 3 50 60\n"
        "0.1 axis Ballast Trim 0.5\n"
        "0.1 key down A\n"
        "0.1 key up A\n"
        "0.2 pointer up 0\n"
        "0.2 touch move 3 55 60\n"
        "0.3 touch end 3 55 60\n"
        "0.3 touch begin 4 1 2\n"
        "0.3 focus lost\n"
        "0.4 touch cancel 4\n"
        "0.4 focus gained\n",
        "all.input");

    // Events at time 0 are due in a frame whose clock is still 0. This frame also gives the
    // pointer a known position, from which the next move is measured.
    frame(*backend, 0.0);
    EXPECT_EQ(input.screenSize(), glm::ivec2(1280, 800));
    EXPECT_EQ(input.mousePosition(), glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(input.touchCount(), 0);

    frame(*backend, 0.1);
    backend->poll(input, 0.1);  // a second poll at the same time applies nothing again
    // The pointer went from x 100 to 110, so 10 pixels read as 1.0 on this axis, or 0.1 per pixel.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.0f);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    // This would read -4 if the second poll had applied the scroll line again.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), -2.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Ballast Trim"), 0.5f);
    // Down and up fall in the same frame, and both edges must be visible; a key state that kept
    // just the final position would lose the tap.
    EXPECT_TRUE(input.getKeyDown(Key::A));
    EXPECT_TRUE(input.getKeyUp(Key::A));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 3);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

    frame(*backend, 0.2);
    EXPECT_TRUE(input.getMouseButtonUp(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // Finger 3 moved from (50, 60) to (55, 60), and the delta is that difference.
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(5.0f, 0.0f));

    EXPECT_TRUE(input.appFocused());
    frame(*backend, 0.3);
    EXPECT_FALSE(input.appFocused());
    EXPECT_TRUE(input.appFocusLost());
    // The ended touch stays listed for the frame in which it ends, so finger 3 and the new finger
    // 4 are both present.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);

    frame(*backend, 0.4);
    ASSERT_EQ(input.touchCount(), 1);
    // Finger 3 has now dropped out and finger 4 has moved up to index 0. An index is therefore
    // valid for one frame; the finger id is what identifies a touch across frames.
    EXPECT_EQ(input.touch(0).fingerId, 4);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.appFocused());
    EXPECT_FALSE(input.appFocusLost());
    EXPECT_TRUE(backend->finished());
}

// The script has no focus lines: losing and regaining focus must follow from the background and
// foreground events alone.
TEST_F(ScriptedInputBackendTest, PlaysThePhonesLifecycleEvents) {
    auto backend = ScriptedInputBackend::fromString(
        "0.1 app will-background\n0.1 app background\n0.2 app low-memory\n"
        "0.3 app will-foreground\n0.3 app foreground\n0.4 app terminating\n",
        "life.input");
    frame(*backend, 0.1);
    EXPECT_TRUE(input.appEvent(AppLifecycle::WillEnterBackground));
    EXPECT_TRUE(input.appEvent(AppLifecycle::DidEnterBackground));
    EXPECT_TRUE(input.appFocusLost()) << "the background loses the focus";
    EXPECT_TRUE(input.inBackground());
    frame(*backend, 0.2);
    EXPECT_TRUE(input.appEvent(AppLifecycle::LowMemory));
    // A lifecycle event is reported in its own frame and gone in the next, unlike inBackground(),
    // which describes a lasting state.
    EXPECT_FALSE(input.appEvent(AppLifecycle::DidEnterBackground));
    frame(*backend, 0.3);
    EXPECT_TRUE(input.appEvent(AppLifecycle::DidEnterForeground));
    EXPECT_FALSE(input.inBackground());
    EXPECT_TRUE(input.appFocused());
    frame(*backend, 0.4);
    EXPECT_TRUE(input.appEvent(AppLifecycle::Terminating));
}

// The clock jumps straight to 0.5, past the events at 0.1 and 0.2. Both are applied, and the later
// line wins with -0.25; the one at 0.9 is not due, so the script is unfinished.
TEST_F(ScriptedInputBackendTest, LateFrameAppliesEveryDueEventInScriptOrder) {
    auto backend = ScriptedInputBackend::fromString(
        "0.1 axis VSlider 0.5\n0.2 axis VSlider -0.25\n0.9 axis VSlider 1\n", "order.input");
    frame(*backend, 0.5);
    EXPECT_FLOAT_EQ(input.getAxis("VSlider"), -0.25f);
    EXPECT_FALSE(backend->finished());
}

// With no events, finished() holds before the first poll, and the last event time falls back to 0.
TEST_F(ScriptedInputBackendTest, ScriptWithOnlyCommentsIsFinishedAtOnce) {
    auto backend = ScriptedInputBackend::fromString("# nothing yet\n\n", "empty.input");
    EXPECT_EQ(backend->eventCount(), 0u);
    EXPECT_DOUBLE_EQ(backend->lastEventTime(), 0.0);
    EXPECT_TRUE(backend->finished());
}

// The folder is shared by the tests below and is not emptied between runs. Each test therefore
// needs file names of its own, and no test may create "no-such.input".
std::filesystem::path scratchDirectory() {
    const char* fromBuild = std::getenv("KELVADRA_TEST_TMP");
    std::filesystem::path dir = fromBuild ? std::filesystem::path(fromBuild) : std::filesystem::temp_directory_path();
    dir /= "scripted-input";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST_F(ScriptedInputBackendTest, LoadsAFileWithWindowsLineEndings) {
    const std::filesystem::path file = scratchDirectory() / "crlf.input";
    {
        // Binary mode keeps the stream from translating line endings, so the file holds exactly
        // the CR LF pairs written here. The surrounding block closes the stream, which flushes the
        // text before the load.
        std::ofstream out(file, std::ios::binary);
        out << "# saved on a PC\r\n0.25 key down Space\r\n";
    }
    auto backend = ScriptedInputBackend::load(file);
    ASSERT_EQ(backend->eventCount(), 1u);
    frame(*backend, 0.25);
    // A carriage return left on the line would become part of the key name, and loading would fail
    // instead.
    EXPECT_TRUE(input.getKeyDown(Key::Space));
}

TEST_F(ScriptedInputBackendTest, LoadErrorsNameTheFile) {
    const std::filesystem::path dir = scratchDirectory();
    const std::filesystem::path missing = dir / "no-such.input";
    try {
        ScriptedInputBackend::load(missing);
        FAIL() << "loading a missing file succeeded";
    } catch (const std::runtime_error& error) {
        // Searches for the path and the start of the reason, leaving any text around them open.
        EXPECT_NE(std::string(error.what()).find(missing.string() + ": cannot open"), std::string::npos)
            << error.what();
    }

    const std::filesystem::path bad = dir / "bad.input";
    {
        std::ofstream out(bad);
        out << "0 key down A\n1 key down Nope\n";
    }
    try {
        ScriptedInputBackend::load(bad);
        FAIL() << "loading a bad script succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), bad.string() + ":2: unknown key name \"Nope\"");
    }
}

TEST_F(ScriptedInputBackendTest, LoadRefusesFoldersDevicesAndOversizedFiles) {
    const std::filesystem::path dir = scratchDirectory();
    // Blank lines make a valid, empty script of any length.
    auto blankFile = [&](const char* name, std::size_t bytes) {
        const std::filesystem::path file = dir / name;
        // The stream is a temporary, so it is closed at the end of this statement and the whole
        // file is on disk before its path is returned.
        std::ofstream(file, std::ios::binary) << std::string(bytes, '\n');
        return file;
    };
    // The limit itself is allowed; one byte more, in the cases below, is refused.
    const std::filesystem::path atLimit = blankFile("at-limit.input", ScriptedInputBackend::kMaxFileBytes);
    EXPECT_EQ(ScriptedInputBackend::load(atLimit)->eventCount(), 0u);

    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {dir, "the input script is not a regular file"},
        {"/dev/zero", "the input script is not a regular file"},
        {blankFile("over-limit.input", ScriptedInputBackend::kMaxFileBytes + 1), "the input script is larger than 4 MB"},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInputBackend::load(c.file);
            ADD_FAILURE() << "loading " << c.file << " succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.file.string() + ": " + c.reason);
        }
    }
}

// Every case must fail inside fromString, before any frame is played. The parser therefore has to
// carry state from line to line: the previous event's time, and which fingers are down.
TEST_F(ScriptedInputBackendTest, BadLinesAreReportedWithFileLineAndReason) {
    struct Case {
        const char* script;
        // Counts every line of the script, comments and blank ones included: "# comment", an empty
        // line and then the bad event gives 3.
        int line;
        // A part of the message that must appear somewhere after the file and line, not
        // necessarily the whole of it.
        const char* reason;
    };
    const Case cases[] = {
        {"0.5 jump", 1, "unknown event \"jump\""},
        {"# comment\n\n1.0 key down Escap", 3, "unknown key name \"Escap\""},
        {"1.0 key press A", 1, "expected down or up, not \"press\""},
        {"1.0 key down", 1, "incomplete event, expected \"<time> key down|up <Key>\""},
        {"1.0 key down A extra", 1, "unexpected \"extra\" after the event"},
        {"abc key down A", 1, "bad number \"abc\" for the time"},
        {"1.0s key down A", 1, "bad number \"1.0s\" for the time"},
        {"nan scroll 1", 1, "bad number \"nan\" for the time"},
        {"-1 scroll 1", 1, "time -1 is negative"},
        {"1.0 key down A\n0.5 key up A", 2, "time 0.5 goes back before the previous event's 1.0"},
        {"1", 1, "missing event after the time"},
        {"1 scroll", 1, "incomplete event"},
        {"1 scroll up", 1, "bad number \"up\" for the scroll notches"},
        {"1 axis Vertical", 1, "incomplete event"},
        {"1 axis Vertical 2", 1, "axis value 2 is outside -1..1"},
        {"1 axis Vertical x", 1, "bad number \"x\" for the axis value"},
        {"1 pointer move 10", 1, "incomplete event, expected \"<time> pointer move <x> <y>\""},
        {"1 pointer move 10 x", 1, "bad number \"x\" for the y position"},
        {"1 pointer press 0", 1, "expected move, down or up, not \"press\""},
        {"1 pointer down 3", 1, "pointer button 3 is not 0"},
        {"1 pointer down left", 1, "bad number \"left\" for the pointer button"},
        {"1 touch tap 0", 1, "expected begin, move, end or cancel, not \"tap\""},
        {"1 touch begin 0 5", 1, "incomplete event, expected \"<time> touch begin <finger> <x> <y>\""},
        {"1 touch begin -1 5 5", 1, "finger id -1 is negative"},
        {"1 touch begin 0.5 5 5", 1, "bad number \"0.5\" for the finger id"},
        {"1 touch move 0 1 2", 1, "touch move for finger 0, which is not down"},
        {"1 touch begin 0 1 2\n2 touch begin 0 3 4", 2, "finger 0, which is already down"},
        {"1 touch begin 0 1 2\n2 touch end 0 1 2\n3 touch cancel 0", 3, "touch cancel for finger 0, which is not down"},
        {"1 touch begin 0 1 2\n2 touch cancel 0 1 2", 2, "unexpected \"1\" after the event"},
        {"1 screen 0 800", 1, "screen size 0x800 is not positive"},
        {"1 screen 1280.5 800", 1, "bad number \"1280.5\" for the screen width"},
        {"1 focus away", 1, "expected lost or gained, not \"away\" after focus"},
        {"1 focus", 1, "incomplete event, expected \"<time> focus lost|gained\""},
        {"1 app sleep", 1, "unknown app event \"sleep\""},
        {"1 app", 1, "incomplete event, expected \"<time> app <lifecycle event>\""},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInputBackend::fromString(c.script, "level3.input");
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            const std::string where = "level3.input:" + std::to_string(c.line) + ": ";
            // rfind with start position 0 can match just at the beginning, so this checks that the
            // message opens with the file and line.
            EXPECT_EQ(message.rfind(where, 0), 0u) << message << "\n  for: " << c.script;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message << "\n  for: " << c.script;
        }
    }
}

// A token the message echoes is cut to 80 characters and escaped, so a
// megabyte token or stray bytes cost one short line of sound text.
TEST_F(ScriptedInputBackendTest, AnEchoedTokenIsCutShortAndEscaped) {
    const std::string huge(1 << 20, 'A');
    // The "\x01" "bad" literal is split because a hex escape would otherwise swallow the letters
    // b, a and d. In the axis case the 5 comes after 100000 zeros, so the value is judged on the
    // whole token though the message shows 80 characters of it. In the last case the number is too
    // large for a double and is reported as a bad number; its 80 characters are the 1 and 79
    // zeros.
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"0.5 key down " + huge, "level3.input:1: unknown key name \"" + std::string(80, 'A') + "\"..."},
        {"0.5 key down \xff\xfe\x01" "bad", "level3.input:1: unknown key name \"\\xFF\\xFE\\u0001bad\""},
        {"0.5 key down Taste\xc3\xa4", "level3.input:1: unknown key name \"Taste\xc3\xa4\""},
        {"1 axis Vertical " + std::string(100000, '0') + "5",
         "level3.input:1: axis value " + std::string(80, '0') + "... is outside -1..1"},
        {"2 scroll 1\n1" + std::string(100000, '0') + " scroll 1",
         "level3.input:2: bad number \"1" + std::string(79, '0') + "\"... for the time"},
    };
    for (const auto& c : cases) {
        try {
            ScriptedInputBackend::fromString(c.script, "level3.input");
            // Shortened so that a failure does not print a megabyte of script.
            ADD_FAILURE() << "accepted: " << c.script.substr(0, 100);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace engine
