#pragma once
// Hands a short text to the platform's share sheet, where the player picks
// an application to send it with (a messenger, mail...). The request carries
// what an Android send intent does: the type (always plain text), a subject,
// the text and the title of the chooser the player picks from. The game
// learns only whether the request was handed on, never where it went.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ShareRequest {
    std::string type;          // the text's media type, kPlainText
    std::string subject;       // a subject line, for targets that have one
    std::string text;          // what is shared
    std::string chooserTitle;  // the heading of the target chooser
};

class ShareSheet {
public:
    static constexpr const char* kPlainText = "text/plain";

    virtual ~ShareSheet() = default;
    // True when the request was handed on. An empty text asks for nothing
    // and is refused with an error logged.
    bool share(std::string_view subject, std::string_view text, std::string_view chooserTitle);

protected:
    virtual bool send(const ShareRequest& request) = 0;
};

// Keeps every request instead of showing a sheet: tests and headless runs.
class RecordingShareSheet : public ShareSheet {
public:
    // Oldest first.
    const std::vector<ShareRequest>& requests() const { return requests_; }

protected:
    bool send(const ShareRequest& request) override;

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace engine
