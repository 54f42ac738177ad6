#pragma once
// Opens an address in another application (the store page, the studio's
// channel). Only the schemes the game uses are let through; anything else is
// refused and logged.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on.
    bool open(std::string_view url);
    // "https" and "http" addresses with a host ("https://host/..."), and
    // "market" addresses; no control characters anywhere.
    static bool isAllowed(std::string_view url);

protected:
    virtual bool launch(const std::string& url) = 0;
};

// Records every address instead of opening it: tests and headless runs.
class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool launch(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

// Hands the address to the desktop's opener (xdg-open) as its one argument,
// started directly, never through a shell, and does not wait for it. Its own
// finished openers are reaped on the next open and on destruction, never
// another child of the game.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopUrlOpener() override;

protected:
    bool launch(const std::string& url) override;

private:
    void reapFinished();

    std::string program_;
    std::vector<int> running_;  // process ids of openers not yet reaped
};

}  // namespace engine
