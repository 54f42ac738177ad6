/*
 * Lays out, draws and takes the input for at most one full-screen ad and one banner. Drawing and
 * hit testing compute their rectangles from the same functions, in pixels counted down from the
 * top-left corner, so a press lands on what is seen. handleInput pairs a press with its release
 * through pressed_ and hands the result to act, which tells the listener; the first drawing of an
 * ad tells it of the impression. The screen does not take an ad down after a click or close
 * itself: that is left to the listener, through remove.
 */
#include "engine/ads/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/ads/Ad.h"
#include "engine/ads/AdNetwork.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayBuilder.h"

namespace engine {

namespace {

constexpr float kMargin = 24.0f;       // UI units round the picture of a full-screen ad
constexpr float kCloseSize = 56.0f;    // the close button's side, UI units
constexpr float kCloseInset = 16.0f;   // from the screen's top and right edges
constexpr float kCloseBorder = 2.0f;
const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.78f);
const Color kButton(0.08f, 0.08f, 0.1f, 0.92f);
const Color kBannerBack(0.05f, 0.05f, 0.07f, 0.95f);
const Rect kWholePicture(0.0f, 0.0f, 1.0f, 1.0f);

const glm::mat3 kIdentity(1.0f);

// The largest rectangle of the picture's proportions inside `box`, centred.
Rect letterbox(const Rect& box, glm::ivec2 picture) {
    // Without a usable picture size there are no proportions to keep, and dividing by zero is
    // avoided.
    if (picture.x <= 0 || picture.y <= 0 || box.width <= 0 || box.height <= 0) return box;
    // The smaller ratio makes both sides fit. It may be above 1, so a small picture is enlarged.
    const float scale = std::min(box.width / static_cast<float>(picture.x), box.height / static_cast<float>(picture.y));
    const float w = static_cast<float>(picture.x) * scale, h = static_cast<float>(picture.y) * scale;
    return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

glm::ivec2 sizeOf(const std::shared_ptr<const Texture>& t) { return t ? glm::ivec2(t->width(), t->height()) : glm::ivec2(0); }

// A turn by `radians` about `centre`, pixels to pixels.
glm::mat3 turnAbout(glm::vec2 centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    // glm indexes by column first, so m[2] is the shift. It is the centre minus the turned centre,
    // which keeps the centre in place: for (10, 0) and a quarter turn the shift is (10, -10), and
    // (10, 0) maps to itself.
    m[2][0] = centre.x - (c * centre.x - s * centre.y);
    m[2][1] = centre.y - (s * centre.x + c * centre.y);
    return m;
}

}  // namespace

// The geometric mean of the two ratios: 2560 x 1600 gives 2, and 2560 x 800 gives about 1.41.
float HouseAdScreen::uiScale(glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    // As a canvas scaled with the screen, matching width and height equally.
    return std::sqrt((static_cast<float>(screen.x) / 1280.0f) * (static_cast<float>(screen.y) / 800.0f));
}

// On a 1280 x 800 screen the box is 1232 x 752 at (24, 24). A 600 x 500 picture is scaled by 752 /
// 500 = 1.504 to 902.4 x 752, with its left edge at 188.8.
Rect HouseAdScreen::pictureRect(glm::ivec2 screen, glm::ivec2 picture) {
    const float m = kMargin * uiScale(screen);
    const Rect box(m, m, static_cast<float>(screen.x) - 2.0f * m, static_cast<float>(screen.y) - 2.0f * m);
    return letterbox(box, picture);
}

Rect HouseAdScreen::closeButtonRect(glm::ivec2 screen) {
    const float s = uiScale(screen);
    const float side = kCloseSize * s, inset = kCloseInset * s;
    // At 1280 x 800 this is a 56 pixel square at (1208, 16).
    return {static_cast<float>(screen.x) - inset - side, inset, side, side};
}

Rect HouseAdScreen::bannerRect(glm::ivec2 screen) {
    const float s = uiScale(screen);
    // A tall, narrow screen can be narrower than the scaled banner: 100 x 1600 has a scale of
    // about 0.395, which asks for 126 pixels and gets 100. The height is not reduced with it.
    const float w = std::min(static_cast<float>(screen.x), AdNetwork::kBannerWidth * s);
    const float h = AdNetwork::kBannerHeight * s;
    return {(static_cast<float>(screen.x) - w) * 0.5f, static_cast<float>(screen.y) - h, w, h};
}

bool HouseAdScreen::showFullScreen(const std::shared_ptr<Ad>& ad, std::shared_ptr<const Texture> picture,
                                   std::string clickUrl) {
    // The ad already up keeps its place; the caller learns of the refusal and nothing changes.
    if (full_.ad) return false;
    full_ = {ad, std::move(picture), std::move(clickUrl), false};
    // A press begun on the game below must not finish on the ad.
    pressed_ = Target::None;
    return true;
}

void HouseAdScreen::showBanner(const std::shared_ptr<Ad>& ad, std::shared_ptr<const Texture> picture,
                               std::string clickUrl) {
    banner_ = {ad, std::move(picture), std::move(clickUrl), false};
}

// Clearing a slot drops its reference while `ad` is still used below, so the caller must keep the
// ad alive through the call.
void HouseAdScreen::remove(const Ad& ad) {
    if (full_.ad.get() == &ad) {
        full_ = {};
        pressed_ = Target::None;
    }
    if (banner_.ad.get() == &ad) {
        banner_ = {};
        // Only a press on the banner is forgotten; one begun on a full-screen ad goes on.
        if (pressed_ == Target::Banner) pressed_ = Target::None;
    }
}

HouseAdScreen::Target HouseAdScreen::hit(glm::vec2 point, glm::ivec2 screen) const {
    if (full_.ad) {
        // The button comes first because it can overlap the picture: at 1280 x 800 it starts at x
        // = 1208, while the picture may reach x = 1256.
        if (closeButtonRect(screen).contains(point)) return Target::Close;
        if (pictureRect(screen, sizeOf(full_.picture)).contains(point)) return Target::Picture;
        return Target::None;
    }
    if (banner_.ad && bannerRect(screen).contains(point)) return Target::Banner;
    return Target::None;
}

void HouseAdScreen::act(Target target) {
    // The listener may take the ad off the screen: keep it until the call ends.
    switch (target) {
    case Target::Close: {
        std::shared_ptr<Ad> ad = full_.ad;
        if (ad) listener_.closedByPlayer(*ad);
        break;
    }
    case Target::Picture: {
        std::shared_ptr<Ad> ad = full_.ad;
        if (ad) listener_.clicked(*ad, full_.clickUrl);
        break;
    }
    case Target::Banner: {
        std::shared_ptr<Ad> ad = banner_.ad;
        if (ad) listener_.clicked(*ad, banner_.clickUrl);
        break;
    }
    case Target::None: break;
    }
}

void HouseAdScreen::handleInput(Input& input) {
    // With no ad up, the input is left whole for the game.
    if (!full_.ad && !banner_.ad) return;
    glm::ivec2 screen = input.screenSize();
    if (screen.x <= 0 || screen.y <= 0) screen = Camera::currentScreenSize();
    // Input counts y up from the bottom, the rectangles count down from the top: on a screen 800
    // high, 780 becomes 20.
    const auto topDown = [&](glm::vec2 p) { return glm::vec2(p.x, static_cast<float>(screen.y) - p.y); };

    // This frame's press and release: the first finger's, or the mouse's while no finger is down.
    std::optional<glm::vec2> down, up;
    if (input.touchCount() > 0) {
        const Touch& t = input.touch(0);
        if (t.phase == TouchPhase::Began) down = topDown(t.position);
        if (t.phase == TouchPhase::Ended) up = topDown(t.position);
    } else {
        if (input.getMouseButtonDown(0)) down = topDown(input.mousePosition());
        if (input.getMouseButtonUp(0)) up = topDown(input.mousePosition());
    }

    if (full_.ad) {
        // Read before the keys are taken, as it is one of them.
        const bool back = input.backKeyDown();
        input.takeAllKeys();
        // Taken each frame a full-screen ad is up, wherever the pointer is, so the game behind it
        // does not react.
        input.takePointer();
        if (back) {
            act(Target::Close);
            return;
        }
        // Handled before the release, so a press and release within one frame still count as a
        // click. A press beside both targets stores None, and act does nothing for that.
        if (down) pressed_ = hit(*down, screen);
        if (up) {
            // A press counts where it was let go only if it began there too.
            const Target released = hit(*up, screen);
            const Target began = pressed_;
            pressed_ = Target::None;
            if (released == began) act(released);
        }
        return;
    }

    if (down && hit(*down, screen) == Target::Banner) pressed_ = Target::Banner;
    // A press that began elsewhere stays with the game, even if it is let go over the banner.
    if (pressed_ != Target::Banner) return;
    // Once a press has begun on the banner, the pointer is withheld up to and including the
    // release, even when it slides off, so the game does not see half a press. Keys are left
    // alone.
    input.takePointer();
    if (up) {
        pressed_ = Target::None;
        if (hit(*up, screen) == Target::Banner) act(Target::Banner);
    }
}

void HouseAdScreen::drawOnTop(OverlayBuilder& overlay) {
    // The banner goes first, so a full-screen ad's backdrop is drawn over it.
    if (banner_.ad) drawBanner(overlay);
    if (full_.ad) drawFullScreen(overlay);
}

void HouseAdScreen::drawFullScreen(OverlayBuilder& overlay) {
    const glm::ivec2 screen = overlay.screen();
    const float s = uiScale(screen);
    overlay.rect(Rect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)), kIdentity, kWholePicture,
                 kBackdrop, nullptr);
    overlay.rect(pictureRect(screen, sizeOf(full_.picture)), kIdentity, kWholePicture, Color::white(), full_.picture);

    const Rect button = closeButtonRect(screen);
    const float border = kCloseBorder * s;
    // A white square with a smaller dark one on top leaves the border: at scale 1, 56 pixels with
    // 52 inside, 2 on each side.
    overlay.rect(button, kIdentity, kWholePicture, Color::white(), nullptr);
    overlay.rect(Rect(button.x + border, button.y + border, button.width - 2 * border, button.height - 2 * border),
                 kIdentity, kWholePicture, kButton, nullptr);
    // The "×": two white bars crossing at the button's centre.
    const glm::vec2 centre = button.center();
    // For a 56 pixel button the bars are about 31 by 5.6 pixels; on tiny screens they stay at
    // least 2 thick.
    const float length = button.width * 0.56f, thickness = std::max(2.0f, button.width * 0.1f);
    const Rect bar(centre.x - length * 0.5f, centre.y - thickness * 0.5f, length, thickness);
    // 45 degrees one way and the other, in radians.
    for (float turn : {0.78539816f, -0.78539816f})
        overlay.rect(bar, turnAbout(centre, turn), kWholePicture, Color::white(), nullptr);

    // Set once per showing, so the impression is reported at the first drawing and not again on
    // later frames.
    if (!full_.drawn) {
        full_.drawn = true;
        std::shared_ptr<Ad> ad = full_.ad;
        listener_.impression(*ad);
    }
}

void HouseAdScreen::drawBanner(OverlayBuilder& overlay) {
    const Rect box = bannerRect(overlay.screen());
    overlay.rect(box, kIdentity, kWholePicture, kBannerBack, nullptr);
    // The picture keeps its proportions inside the strip; kBannerBack shows where it does not
    // reach.
    overlay.rect(letterbox(box, sizeOf(banner_.picture)), kIdentity, kWholePicture, Color::white(), banner_.picture);
    if (!banner_.drawn) {
        banner_.drawn = true;
        std::shared_ptr<Ad> ad = banner_.ad;
        listener_.impression(*ad);
    }
}

}  // namespace engine
