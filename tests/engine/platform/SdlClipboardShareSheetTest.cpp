/*
 * Checks sharing by clipboard against SDL itself. The fixture joins the sheet to a display's
 * notice, so a test calls share and then looks at both its return value and the notice. One test
 * starts SDL video first and reads the clipboard back; the other runs with video off and expects a
 * refusal.
 */
#include "engine/platform/SdlClipboardShareSheet.h"

#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"

namespace {

// SDL's offscreen video driver keeps its own clipboard, so no display is needed.
class ClipboardSharing : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    engine::SdlClipboardShareSheet sheet{display.notice()};

    static std::string clipboard() {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        // SDL hands over a buffer that the caller must free, so the text is copied out before
        // this.
        SDL_free(text);
        return copy;
    }
};

TEST_F(ClipboardSharing, PutsTheTextOnTheClipboardAndSaysSo) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(sheet.share("Kelvadra", "https://example.org/details?id=x.y.z", "Share Via"));
    EXPECT_EQ(clipboard(), "https://example.org/details?id=x.y.z") << "the text alone, no subject";
    EXPECT_EQ(display.notice().current(), engine::SdlClipboardShareSheet::kCopiedNotice);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ClipboardSharing, WithoutVideoItFailsAndSaysSo) {
    // This is a precondition: with video still running from elsewhere, share could succeed.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(sheet.share("Kelvadra", "https://example.org/", "Share Via"));
    EXPECT_EQ(display.notice().current(), engine::SdlClipboardShareSheet::kFailedNotice);
}

}  // namespace
