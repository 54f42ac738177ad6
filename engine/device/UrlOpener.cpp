#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool UrlOpener::isAllowed(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "https" && scheme != "http" && scheme != "market") return false;
    if (scheme != "market") {
        // Without "//host" the opener may read the rest as another address
        // ("https:javascript:..."), so a web address must name its host.
        std::string_view rest = url.substr(colon + 1);
        if (rest.substr(0, 2) != "//") return false;
        std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
        std::string_view host = authority.substr(0, authority.rfind(':'));
        if (host.empty()) return false;
    }
    // Control characters have no place in an address and could confuse the opener.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool UrlOpener::open(std::string_view url) {
    if (!isAllowed(url)) {
        Log::error("Refused to open '" + std::string(url) + "': only http, https and market addresses are opened");
        return false;
    }
    return launch(std::string(url));
}

bool RecordingUrlOpener::launch(const std::string& url) {
    opened_.push_back(url);
    Log::debug("Opened URL " + url);
    return true;
}

DesktopUrlOpener::~DesktopUrlOpener() { reapFinished(); }

void DesktopUrlOpener::reapFinished() {
    // Each opener is waited for by its own id: waiting for any child would
    // take the exit status of a process some other part of the game started.
    std::erase_if(running_, [](int pid) {
        pid_t rc = waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG);
        return rc != 0;  // reaped, or no longer ours to wait for
    });
}

bool DesktopUrlOpener::launch(const std::string& url) {
    // A double fork would be needed to avoid a zombie without waiting; instead
    // the child is reaped without blocking the next time an address is opened.
    reapFinished();
    std::vector<char*> argv{program_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::error("Could not open '" + url + "' with " + program_ + ": " + std::strerror(rc));
        return false;
    }
    running_.push_back(static_cast<int>(pid));
    return true;
}

}  // namespace engine
