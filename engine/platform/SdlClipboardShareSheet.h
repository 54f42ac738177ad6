#pragma once
// The desktop's share sheet: the desktop has no send intent, so the shared
// text goes on the clipboard for the player to paste wherever they like, and
// a notice on the screen says so. The subject and the chooser's title have no
// place there and are dropped. Needs SDL's video subsystem (the window's).

#include "engine/device/ShareSheet.h"
#include "engine/ui/ScreenNotice.h"

namespace engine {

class SdlClipboardShareSheet : public ShareSheet {
public:
    static constexpr const char* kCopiedNotice = "Link copied to the clipboard";
    static constexpr const char* kFailedNotice = "The link could not be copied";

    // `notice` must outlive this sheet's last share.
    explicit SdlClipboardShareSheet(ScreenNotice& notice) : notice_(notice) {}

protected:
    bool send(const ShareRequest& request) override;

private:
    ScreenNotice& notice_;
};

}  // namespace engine
