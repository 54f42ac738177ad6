#pragma once
// A short line of text over everything else on the screen, near its bottom
// edge, that tells the player something happened ("Link copied to the
// clipboard"). It shows for kShownSeconds of unscaled time, so it also runs
// out while the game is paused, fading over the last kFadeSeconds; a new
// notice replaces the one on the screen. Drawn on the renderer's overlay,
// after the canvases and the GUI pass, so the headless build draws it too.

#include <string>

#include "engine/render/OverlayProvider.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class ScreenNotice : public OverlayProvider {
public:
    static constexpr double kShownSeconds = 2.5;
    static constexpr double kFadeSeconds = 0.6;

    explicit ScreenNotice(RenderSystem& render);
    ~ScreenNotice() override;
    ScreenNotice(const ScreenNotice&) = delete;
    ScreenNotice& operator=(const ScreenNotice&) = delete;

    // From now, on the current engine's unscaled clock.
    void show(std::string text);
    // The notice on the screen now, "" when none.
    std::string current() const;
    // How opaque it is now: 1 while it shows, down to 0 as it fades.
    float opacity() const;

    void drawOverlay(OverlayBuilder&) override {}
    void drawOnTop(OverlayBuilder& overlay) override;

private:
    static double now();

    RenderSystem& render_;
    std::string text_;
    double shownAt_ = 0.0;  // unscaled seconds
};

}  // namespace engine
