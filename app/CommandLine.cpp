#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool parseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool parseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usage() {
    return "Usage: kelvadra --headless --scene NAME (--seconds S | --frames N) [options]\n"
           "\n"
           "Runs the game without a window and prints its log to stdout.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a display\n"
           "  --scene NAME      the scene to open (default: the game's first scene)\n"
           "  --seconds S       run for S seconds of game clock, then exit\n"
           "  --frames N        run N frames, then exit\n"
           "  --fixed-dt DT     seconds per frame in headless runs (default 0.0166667)\n"
           "  --data-dir DIR    keep the player's progress in DIR (default: $XDG_DATA_HOME/kelvadra\n"
           "                    or ~/.local/share/kelvadra)\n"
           "  --log LEVEL       debug, info, warning, error or off (default info)\n"
           "  --input FILE      play back the timeline of input events in FILE\n"
           "  --help            show this text\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!value(v) || !parseDouble(v, s) || s < 0) return fail("--seconds needs a number of seconds, 0 or more");
            o.seconds = s;
        } else if (a == "--frames") {
            long n;
            if (!value(v) || !parseLong(v, n) || n < 0) return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--fixed-dt") {
            double dt;
            if (!value(v) || !parseDouble(v, dt) || dt <= 0 || dt > 1)
                return fail("--fixed-dt needs seconds per frame, more than 0 and at most 1");
            o.fixedDt = dt;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--log") {
            if (!value(v)) return fail("--log needs a level: debug, info, warning, error or off");
            auto level = engine::parseLogLevel(v);
            if (!level) return fail("--log level '" + v + "' is not one of debug, info, warning, error, off");
            o.logLevel = *level;
        } else if (a == "--input") {
            if (!value(v) || v.empty()) return fail("--input needs a file");
            o.inputFile = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.help) return result;
    if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
    if (o.headless && !o.seconds && !o.frames) return fail("a headless run needs --seconds S or --frames N");
    return result;
}

}  // namespace app
