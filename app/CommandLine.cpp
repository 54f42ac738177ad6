/*
 * Turns the program's arguments into an Options record, or into one error sentence at the first
 * problem. The parser walks the list once from left to right; an option that takes a value pulls
 * in the next argument, checks it and stores it, so a repeated option keeps its last value. Two
 * number readers turn down leftovers such as the x in 12x. Rules that concern several options at
 * once run after the walk, when the order they were typed in no longer matters.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/ads/HouseAdNetwork.h"

namespace app {

namespace {

// Accepts the text only when the whole of it is one finite number: for 1.5s the reader uses 3 of 4
// characters, so the lengths differ and it fails. The words inf and nan do parse, and the finite
// check turns them down. The output may already be overwritten when the result is false.
bool parseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        // Throws on text that does not begin with a number, and on one too large such as 1e999;
        // the catch below makes both an ordinary false.
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Unlike parseDouble this takes no leading blank and no plus sign, and learns of trouble through
// an error code instead of an exception. Overflow sets the code, and 12x stops at the x, short of
// the end, so both give false.
bool parseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The limits and defaults in this text are written out by hand: a change to kMaxSeconds,
// kMinFixedDt, kMaxFixedDt or a default in Options must be repeated here, and a changed limit in
// the parser's messages too.
std::string usage() {
    return "Usage: kelvadra [options]\n"
           "       kelvadra --headless --scene NAME (--seconds S | --frames N) [options]\n"
           "       kelvadra --describe-scene NAME [--content-dir DIR]\n"
           "       kelvadra --headless --scene LevelN --autopilot [--seed N] [options]\n"
           "\n"
           "Opens the game window, or with --headless runs the game without a display and\n"
           "prints its log to stdout.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a display\n"
           "  --scene NAME      the scene to open (default: the game's first scene)\n"
           "  --seconds S       run for S seconds of game clock (at most 86400), then exit\n"
           "  --frames N        run N frames, then exit\n"
           "  --fixed-dt DT     seconds per frame on a fixed clock, 0.0001 to 1 (default 0.0166667;\n"
           "                    headless runs always use it, the window only when it is given)\n"
           "  --width W         window width, or screen width of a headless run (default 1280)\n"
           "  --height H        window height, or screen height of a headless run (default 800)\n"
           "  --screenshot FILE write the last frame to FILE as a PNG (window only; needs\n"
           "                    --frames or --seconds)\n"
           "  --stats           print draw calls and triangles per frame, once a second\n"
           "  --data-dir DIR    keep the player's progress in DIR (default: $XDG_DATA_HOME/kelvadra\n"
           "                    or ~/.local/share/kelvadra)\n"
           "  --content-dir DIR data files (levels/LevelN.json, levels/base.json) to use before\n"
           "                    the shipped ones: a level file there opens with --scene LevelN\n"
           "  --assets-dir DIR  the game's sounds and other assets from DIR (sounds/NAME.wav)\n"
           "                    instead of those installed with it (also KELVADRA_ASSET_DIR)\n"
           "  --describe-scene NAME\n"
           "                    build the scene NAME without a display, print its objects,\n"
           "                    components and fields as a tree, and exit\n"
           "  --log LEVEL       trace, debug, info, warning, error or off (default info\n"
           "                    headless, warning in the window, where the log goes to\n"
           "                    stderr); trace adds the lines written every frame\n"
           "  --input FILE      play back the timeline of input events in FILE\n"
           "  --studio-server URL\n"
           "                    fetch the configuration document and the house ads from URL,\n"
           "                    an http(s) address such as http://127.0.0.1:8765 (written to\n"
           "                    the settings ConfigServer and AdServer)\n"
           "  --autopilot       the machine player plays the level (headless: until it is won,\n"
           "                    exit 0, or lost, exit 1; --seconds or --frames cap the run)\n"
           "  --seed N          seed for the game's and the autopilot's random numbers (default 1)\n"
           "  --buy-boats       with --autopilot: first spend the stored coins on the best submarine\n"
           "                    they buy, then play in the best one owned\n"
           "  --help            show this text\n"
           "\n"
           "In the window: Escape is the back key; arrows or WASD steer; E / Q or Page Up / Page\n"
           "Down move the throttle; a gamepad works too.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of the result with the error filled in; the options read so far stay in it,
    // so a caller must look at the error first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i onto it, so the loop does not
        // read it as an option: --scene --stats asks for a scene called --stats. At the end of the
        // list it returns false and leaves i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--seconds") {
            double s;
            // The order of the tests matters: s has no value until parseDouble has succeeded. Zero
            // passes, and as the field is an optional, --seconds 0 still counts as given in the
            // checks after the loop.
            if (!value(v) || !parseDouble(v, s) || s < 0 || s > kMaxSeconds)
                return fail("--seconds needs a number of seconds from 0 to 86400 (a day)");
            o.seconds = s;
        } else if (a == "--frames") {
            long n;
            if (!value(v) || !parseLong(v, n) || n < 0) return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--fixed-dt") {
            double dt;
            if (!value(v) || !parseDouble(v, dt) || dt < kMinFixedDt || dt > kMaxFixedDt)
                return fail("--fixed-dt needs seconds per frame, from 0.0001 to 1");
            o.fixedDt = dt;
            o.fixedDtGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v) || v.empty()) return fail("--content-dir needs a folder");
            o.contentDir = v;
        } else if (a == "--assets-dir") {
            if (!value(v) || v.empty()) return fail("--assets-dir needs a folder");
            o.assetsDir = v;
        } else if (a == "--describe-scene") {
            if (!value(v) || v.empty()) return fail("--describe-scene needs a scene name");
            o.describeScene = v;
        } else if (a == "--log") {
            if (!value(v)) return fail("--log needs a level: trace, debug, info, warning, error or off");
            auto level = engine::parseLogLevel(v);
            if (!level) return fail("--log level '" + v + "' is not one of trace, debug, info, warning, error, off");
            o.logLevel = *level;
        } else if (a == "--width" || a == "--height") {
            long n;
            if (!value(v) || !parseLong(v, n) || n < 64 || n > 16384)
                return fail(a + " needs a whole number of pixels from 64 to 16384");
            (a == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshotFile = v;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--studio-server") {
            // An empty origin means the address is refused; the search for blanks covers the whole
            // text, including what follows the host.
            if (!value(v) || engine::HouseAdNetwork::originOf(v).empty() ||
                v.find_first_of(" \t\r\n") != std::string::npos)
                return fail("--studio-server needs an http or https address, such as http://127.0.0.1:8765");
            o.studioServer = v;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--seed") {
            long n;
            // The top value is the largest 32-bit unsigned number, so the cast keeps the seed as
            // typed; one more, 4294967296, would wrap to 0.
            if (!value(v) || !parseLong(v, n) || n < 0 || n > 4294967295L)
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<unsigned>(n);
            o.seedGiven = true;
        } else if (a == "--buy-boats") {
            o.buyBoats = true;
        } else if (a == "--input") {
            if (!value(v) || v.empty()) return fail("--input needs a file");
            o.inputFile = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Help skips the checks on combinations, but not the errors of the loop: --help --buy-boats
    // shows the help, while --help --bogus fails.
    if (o.help) return result;
    if (!o.describeScene.empty()) return result;
    // These tests ask whether an option was given, not whether its value is zero, so --seconds 0
    // --frames 0 is refused as well.
    if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
    if (o.buyBoats && !o.autopilot) return fail("--buy-boats goes with --autopilot");
    // Without a window to close, a headless run needs its own end: a length, or an autopilot that
    // finishes the level.
    if (o.headless && !o.seconds && !o.frames && !o.autopilot) return fail("a headless run needs --seconds S or --frames N");
    if (!o.screenshotFile.empty() && o.headless)
        return fail("--screenshot needs the window; a headless run draws no pixels");
    if (!o.screenshotFile.empty() && !o.seconds && !o.frames)
        return fail("--screenshot needs --frames N or --seconds S to know which frame to keep");
    return result;
}

}  // namespace app
