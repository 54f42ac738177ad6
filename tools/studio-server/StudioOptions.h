#pragma once
// What the studio server is asked to do, read from its command line:
//   --port N          port on 127.0.0.1, 0 (the default) for any free one
//   --config FILE     serve FILE as the configuration document instead of
//                     the built-in one
//   --delay-ms N      wait N milliseconds (0 to 600000) before every answer
//   --oversize BYTES  pad every body with filler to BYTES (up to 1 GiB)
//   --close-mid-body  announce the whole body, send half, hang up
//   --ad-click URL    the address a house ad's tap opens (else a page of
//                     this server)
//   --help

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace studio {

struct StudioOptions {
    static constexpr int kLongestDelayMs = 600000;
    static constexpr size_t kLargestBody = size_t{1} << 30;

    int port = 0;
    std::string configFile;  // "" for the built-in document
    int delayMs = 0;
    size_t oversizeBytes = 0;  // 0: bodies as they are
    bool closeMidBody = false;
    std::string adClick;  // "" for this server's own click page
    bool help = false;

    // The options from the arguments after the program's name; nothing, with
    // `error` saying which argument was wrong, when one is.
    static std::optional<StudioOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace studio
