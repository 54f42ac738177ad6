#pragma once
// A UI picture: a sprite (or plain colour without one) stretched over the
// element's rectangle and tinted by its colour. A filled image shows only
// fillAmount (0 to 1) of itself: a bar growing from one side, or a pie
// growing round the centre, as health bars and reload rings do. A round
// image shows the ellipse inscribed in its rectangle: a radar screen, a lens.

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shrinks the picture inside the rectangle to keep the sprite's proportions.
    bool preserveAspect = false;
    // Draws the picture as the ellipse inscribed in its rectangle (the one
    // left after keeping the sprite's proportions, so a square sprite stays a
    // circle), cut round rather than squeezed: each point shows the part of
    // the picture it lies on.
    // Filled, it fills within the ellipse: a bar fill cuts it at fillAmount of
    // the width or height, a radial fill is a slice of it.
    bool round = false;
    // Points round a whole round image's edge; a slice gets its share.
    static constexpr int kRoundSegments = 48;
    // Rounds the corners of a whole, square-cornered image by this many
    // canvas units (at most half its smaller side): a panel or a button's
    // plate. The corners are fans of kCornerSegments triangles each, in the
    // same batch as the rest, so a rounded panel costs no extra draw call.
    float cornerRadius = 0.0f;
    static constexpr int kCornerSegments = 6;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to [0, 1]

    void draw(OverlayBuilder& overlay) override;

private:
    // The radial fill's first angle, clockwise from straight up, in radians.
    float radialStart() const;
    // The round picture (or the filled part of it) as triangles in local pixels.
    void drawRound(const Rect& r, bool whole, const std::function<void(glm::vec2, glm::vec2, glm::vec2)>& triangle) const;

    float fillAmount_ = 1.0f;
};

}  // namespace engine
