#pragma once
// How the house ads appear on the screen and take the player's input. A
// shown interstitial or rewarded video covers everything, above the UI and
// the GUI: a dim backdrop, the picture letterboxed in the middle and a close
// button "×" at the top right. While it is up no key and no pointer reaches
// the game (Input::takeAllKeys and takePointer); the close button and the
// back key close it, a tap on the picture is a click. A banner sits at the
// bottom centre, kBannerHeight UI units high; a tap on it is a click and goes
// no further. Each ad reports its impression when it is first drawn.
// Geometry is in pixels from the top-left corner; UI units scale with the
// screen as a canvas does (1 on the 1280 x 800 reference).

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/OverlayProvider.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Ad;
class Input;

class HouseAdScreen : public OverlayProvider {
public:
    // What the screen tells its network.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void impression(Ad& ad) = 0;
        virtual void clicked(Ad& ad, const std::string& clickUrl) = 0;
        virtual void closedByPlayer(Ad& ad) = 0;
    };

    explicit HouseAdScreen(Listener& listener) : listener_(listener) {}

    // Puts a full-screen ad up; false while one is up already.
    bool showFullScreen(const std::shared_ptr<Ad>& ad, std::shared_ptr<const Texture> picture, std::string clickUrl);
    // Puts a banner up, replacing the one shown before.
    void showBanner(const std::shared_ptr<Ad>& ad, std::shared_ptr<const Texture> picture, std::string clickUrl);
    // Takes the ad off the screen, if it is there.
    void remove(const Ad& ad);

    bool fullScreenUp() const { return full_.ad != nullptr; }
    bool bannerUp() const { return banner_.ad != nullptr; }

    // Reads this frame's presses and the back key, and takes them from the
    // game while a full-screen ad is up (or a press is on the banner).
    void handleInput(Input& input);

    void drawOverlay(OverlayBuilder&) override {}
    void drawOnTop(OverlayBuilder& overlay) override;

    // Pixels per UI unit on a screen of this size.
    static float uiScale(glm::ivec2 screen);
    // Where a picture of this size lies on a full-screen ad.
    static Rect pictureRect(glm::ivec2 screen, glm::ivec2 picture);
    static Rect closeButtonRect(glm::ivec2 screen);
    static Rect bannerRect(glm::ivec2 screen);

private:
    struct Shown {
        std::shared_ptr<Ad> ad;
        std::shared_ptr<const Texture> picture;
        std::string clickUrl;
        bool drawn = false;
    };
    enum class Target { None, Close, Picture, Banner };

    Target hit(glm::vec2 point, glm::ivec2 screen) const;
    void act(Target target);
    void drawFullScreen(OverlayBuilder& overlay);
    void drawBanner(OverlayBuilder& overlay);

    Listener& listener_;
    Shown full_;
    Shown banner_;
    Target pressed_ = Target::None;
};

}  // namespace engine
