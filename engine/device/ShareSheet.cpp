/*
 * Refuses empty text, else copies the caller's views into an owned request and returns whatever
 * the subclass's send reports.
 */
#include "engine/device/ShareSheet.h"

#include "engine/core/Log.h"

namespace engine {

bool ShareSheet::share(std::string_view subject, std::string_view text, std::string_view chooserTitle) {
    if (text.empty()) {
        Log::error("Nothing to share: the text is empty");
        return false;
    }
    return send(ShareRequest{kPlainText, std::string(subject), std::string(text), std::string(chooserTitle)});
}

// Never reports failure, so with this class share() returns false only for empty text.
bool RecordingShareSheet::send(const ShareRequest& request) {
    requests_.push_back(request);
    Log::debug("Shared '" + request.text + "' (" + request.subject + ")");
    return true;
}

}  // namespace engine
