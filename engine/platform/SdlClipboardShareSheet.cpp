/*
 * Puts the request's text on SDL's clipboard, shows a notice of success or failure, and returns
 * which it was; a failure is also logged with SDL's reason.
 */
#include "engine/platform/SdlClipboardShareSheet.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SdlClipboardShareSheet::send(const ShareRequest& request) {
    if (SDL_SetClipboardText(request.text.c_str()) != 0) {
        Log::error(std::string("Could not put the shared text on the clipboard: ") + SDL_GetError());
        notice_.show(kFailedNotice);
        return false;
    }
    notice_.show(kCopiedNotice);
    return true;
}

}  // namespace engine
