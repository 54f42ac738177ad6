/*
 * Reads the studio server's arguments from left to right into a StudioOptions that starts with the
 * defaults. Parsing stops at the first wrong argument, leaving a message in error and returning
 * nothing, so no half-read options reach the caller. When an option is repeated, the last value
 * wins.
 */
#include "tools/studio-server/StudioOptions.h"

#include <charconv>

namespace studio {

namespace {

// Both limits are inclusive, and out keeps its old value when false is returned. The limits and
// out must share one type, since Number is deduced from all three.
template <typename Number>
bool readNumber(const std::string& text, Number lowest, Number highest, Number& out) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading space and stops at the first character it cannot use, so stop
    // must equal end: 80x stops after 80 and is refused. Empty text and values too big for the
    // type come back as a problem.
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || stop != end || value < lowest || value > highest) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<StudioOptions> StudioOptions::parse(const std::vector<std::string>& args, std::string& error) {
    StudioOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // An option that takes a value has to be listed here as well as in the branches below;
        // left out, its branch would see an empty value.
        const bool needsValue = name == "--port" || name == "--config" || name == "--delay-ms" ||
                                name == "--oversize" || name == "--ad-click";
        if (needsValue && i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, so --config --port makes --port the
        // file name. Advancing i keeps it from being read again as an option.
        const std::string value = needsValue ? args[++i] : std::string();
        if (name == "--port") {
            if (!readNumber(value, 0, 65535, options.port)) {
                error = "--port: '" + value + "' is not a port number (0 to 65535)";
                return std::nullopt;
            }
        } else if (name == "--config") {
            if (value.empty()) {
                error = "--config: the file name is empty";
                return std::nullopt;
            }
            options.configFile = value;
        } else if (name == "--delay-ms") {
            if (!readNumber(value, 0, kLongestDelayMs, options.delayMs)) {
                error = "--delay-ms: '" + value + "' is not a number of milliseconds (0 to " +
                        std::to_string(kLongestDelayMs) + ")";
                return std::nullopt;
            }
        } else if (name == "--oversize") {
            // The range starts at 1 because 0 is the field's mark for bodies left at their own
            // size.
            if (!readNumber(value, size_t{1}, kLargestBody, options.oversizeBytes)) {
                error = "--oversize: '" + value + "' is not a size in bytes (1 to " + std::to_string(kLargestBody) + ")";
                return std::nullopt;
            }
        } else if (name == "--ad-click") {
            if (value.empty()) {
                error = "--ad-click: the address is empty";
                return std::nullopt;
            }
            options.adClick = value;
        } else if (name == "--close-mid-body") {
            options.closeMidBody = true;
        } else if (name == "--help" || name == "-h") {
            // Reading goes on after this, so a wrong argument later still gives an error instead
            // of the help.
            options.help = true;
        } else {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
    }
    return options;
}

const char* StudioOptions::usage() {
    return "usage: kelvadra_studio_server [--port N] [--config FILE] [--delay-ms N] [--oversize BYTES]\n"
           "                              [--close-mid-body] [--ad-click URL]\n"
           "Serves the studio's side of the game on 127.0.0.1 for tests and development:\n"
           "  /orvane/orvane.xml                        the configuration document\n"
           "  /counterapp/api/api/clickcount/orvane21   the install counter (the count so far)\n"
           "  /ads/<placement>                          a house ad: its picture and click addresses\n"
           "  /ads/<placement>.png                      the house ad's picture\n"
           "  --port N          0 (the default) binds any free port; the port bound is printed\n"
           "  --config FILE     serve FILE as the configuration document\n"
           "  --delay-ms N      wait N ms before every answer\n"
           "  --oversize BYTES  pad every body to BYTES\n"
           "  --close-mid-body  send half of every body, then hang up\n"
           "  --ad-click URL    the address a house ad's tap opens\n";
}

}  // namespace studio
