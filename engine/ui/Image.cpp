/*
 * Builds the picture as triangles in the element's local space, y up, and passes them to the
 * overlay. draw() first fits the rectangle, then chooses a shape from round, the fill and the
 * corner radius. Every shape goes through one vertex function that takes the uv from the point's
 * place in the fitted rectangle, so cutting a shape crops the picture instead of squeezing it.
 * drawRound hands its triangles to a callback and so needs neither the uv nor the overlay.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void Image::setFillAmount(float amount) {
    // NaN is tested first because it fails the comparisons in clamp and would pass through into
    // the geometry.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

float Image::radialStart() const {
    // Fractions of a turn indexed by origin: 1, the right, gives 0.25, a quarter turn from the
    // top. Clamping keeps the index inside the table, so 7 acts as 3.
    return std::array<float, 4>{0.5f, 0.25f, 0.0f, 0.75f}[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))] * kTwoPi;
}

void Image::drawRound(const Rect& r, bool whole, const std::function<void(glm::vec2, glm::vec2, glm::vec2)>& triangle) const {
    const glm::vec2 centre = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    // Angles run clockwise from straight up, as for the radial fill.
    auto rim = [&](float angle) { return centre + glm::vec2(half.x * std::sin(angle), half.y * std::cos(angle)); };

    if (!whole && fillMethod == FillMethod::Radial360) {
        // A quarter fill takes 48 * 0.25 = 12 slices. The small subtraction stops a rounding error
        // just above 12 from adding a thirteenth, and the minimum of 1 keeps tiny fills visible.
        const int steps = std::max(1, static_cast<int>(std::ceil(kRoundSegments * fillAmount_ - 1e-4f)));
        const float start = radialStart(), sweep = (fillClockwise ? 1.0f : -1.0f) * fillAmount_ * kTwoPi;
        for (int i = 0; i < steps; ++i)
            triangle(centre, rim(start + sweep * static_cast<float>(i) / static_cast<float>(steps)),
                     rim(start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps)));
        return;
    }
    std::vector<glm::vec2> edge;
    edge.reserve(kRoundSegments + 2);
    for (int i = 0; i < kRoundSegments; ++i) edge.push_back(rim(kTwoPi * static_cast<float>(i) / kRoundSegments));
    if (whole) {
        for (size_t i = 0; i < edge.size(); ++i) triangle(centre, edge[i], edge[(i + 1) % edge.size()]);
        return;
    }
    // A bar fill keeps the part of the ellipse on the origin's side of a
    // straight cut; what is left is convex, so a fan from its first point covers it.
    const bool across = fillMethod == FillMethod::Horizontal;
    const int axis = across ? 0 : 1;
    const bool fromFar = across ? fillOrigin == kOriginRight : fillOrigin == kOriginTop;
    const float length = (across ? r.width : r.height) * fillAmount_;
    const float lo = across ? r.xMin() : r.yMin(), hi = across ? r.xMax() : r.yMax();
    // For x from -50 to 50 and a fill of 0.25 the length is 25: the cut is at -25 from the left
    // origin, at 25 from the right.
    const float cut = fromFar ? hi - length : lo + length;
    // Signed distance to the cut, positive on the side that is kept.
    auto inside = [&](glm::vec2 p) { return fromFar ? p[axis] - cut : cut - p[axis]; };
    std::vector<glm::vec2> kept;
    // A straight line crosses a convex outline at most twice, hence room for two more points.
    kept.reserve(edge.size() + 2);
    for (size_t i = 0; i < edge.size(); ++i) {
        const glm::vec2 a = edge[i], b = edge[(i + 1) % edge.size()];
        const float da = inside(a), db = inside(b);
        if (da >= 0.0f) kept.push_back(a);
        // The edge crosses the cut, so da and db differ and the division is defined. With da 3 and
        // db -1 the new point lies 3/4 of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    for (size_t i = 1; i + 1 < kept.size(); ++i) triangle(kept[0], kept[i], kept[i + 1]);
}

void Image::draw(OverlayBuilder& overlay) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    // All four sizes must be positive, as the ratios below divide by them.
    if (preserveAspect && sprite && sprite->pixels.width > 0 && sprite->pixels.height > 0 && r.width > 0 && r.height > 0) {
        const float want = sprite->pixels.width / sprite->pixels.height;
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            // A 64x32 sprite in a 100x100 rectangle wants ratio 2, so h is 50 and the picture
            // moves up by 25.
            const float h = r.width / want;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    const glm::mat4& m = transform().localToWorldMatrix();
    const float screenH = static_cast<float>(overlay.screen().y);
    const Color c = color * tint();
    const std::shared_ptr<const Texture> tex = sprite ? sprite->texture : nullptr;

    // A local point to an overlay vertex, with the uv of where it lies in the rectangle.
    auto vertex = [&](glm::vec2 p) {
        const float tx = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
        // ty grows upward while v counts from the top row, hence 1 - ty: the rectangle's top edge
        // gets uv.y itself.
        const float ty = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
        return OverlayVertex{toOverlay(m, p, screenH), {uv.x + tx * uv.width, uv.y + (1.0f - ty) * uv.height}, c};
    };
    auto quad = [&](Rect q) {
        const OverlayVertex a = vertex({q.xMin(), q.yMax()}), b = vertex({q.xMax(), q.yMax()}),
                            d = vertex({q.xMax(), q.yMin()}), e = vertex({q.xMin(), q.yMin()});
        overlay.triangle(a, b, d, tex);
        overlay.triangle(a, d, e, tex);
    };

    // A full fill counts as whole, so it can have rounded corners, and the radial code below sees
    // sweeps under a full turn.
    const bool whole = type == ImageType::Simple || fillAmount_ >= 1.0f;
    if (!whole && fillAmount_ <= 0.0f) return;
    // Tested before the corner radius, which therefore has no effect on a round image.
    if (round) {
        drawRound(r, whole, [&](glm::vec2 a, glm::vec2 b, glm::vec2 d) { overlay.triangle(vertex(a), vertex(b), vertex(d), tex); });
        return;
    }
    if (whole && cornerRadius > 0.0f) {
        // Half the smaller side is the limit: a 100x40 panel with radius 30 gets k = 20, its side
        // strips shrink to zero height and its ends become half circles.
        const float k = std::min({cornerRadius, r.width * 0.5f, r.height * 0.5f});
        // A cross of three strips, then a quarter fan filling each corner.
        quad(Rect(r.x + k, r.y, r.width - 2.0f * k, r.height));
        quad(Rect(r.x, r.y + k, k, r.height - 2.0f * k));
        quad(Rect(r.xMax() - k, r.y + k, k, r.height - 2.0f * k));
        // The order must match the angles below: top right, bottom right, bottom left, top left.
        const std::array<glm::vec2, 4> centres{glm::vec2(r.xMax() - k, r.yMax() - k), glm::vec2(r.xMax() - k, r.y + k),
                                              glm::vec2(r.x + k, r.y + k), glm::vec2(r.x + k, r.yMax() - k)};
        for (size_t c = 0; c < centres.size(); ++c) {
            // Corner c spans a quarter turn clockwise from straight up (top right first).
            const OverlayVertex hub = vertex(centres[c]);
            for (int i = 0; i < kCornerSegments; ++i) {
                // Corner 1, step 3 starts at 0.25 + 0.125 = 0.375 of a turn, which is 135 degrees.
                const float a0 = kTwoPi * (0.25f * static_cast<float>(c) + 0.25f * static_cast<float>(i) / kCornerSegments);
                const float a1 = kTwoPi * (0.25f * static_cast<float>(c) + 0.25f * static_cast<float>(i + 1) / kCornerSegments);
                overlay.triangle(hub, vertex(centres[c] + k * glm::vec2(std::sin(a0), std::cos(a0))),
                                 vertex(centres[c] + k * glm::vec2(std::sin(a1), std::cos(a1))), tex);
            }
        }
        return;
    }
    if (whole) {
        quad(r);
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        quad(fillOrigin == kOriginRight ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height));
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        quad(fillOrigin == kOriginTop ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h));
        return;
    }

    // Radial: a pie from the centre, starting at the origin's edge and
    // sweeping fillAmount of a full turn. Angles run clockwise from straight
    // up; the rectangle's corners are added where the sweep passes them so
    // the pie follows the rectangle's edge exactly.
    const glm::vec2 centre = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    const float startAngle = radialStart();
    const float sweep = fillAmount_ * kTwoPi;
    const float sign = fillClockwise ? 1.0f : -1.0f;
    auto edgePoint = [&](float angle) {
        const glm::vec2 d(std::sin(angle), std::cos(angle));
        // Distance along the ray to the left or right side; a ray nearly parallel to it gets a
        // huge value so that the other side wins. With half (50, 25) at 45 degrees, tx is about
        // 70.7 and ty 35.4, so the point is (25, 25) from the centre.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    // Offsets from the start angle, counted positive in the direction of the sweep, whichever way
    // it turns.
    std::vector<float> steps{0.0f, sweep};
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y), glm::vec2(-half.x, -half.y),
                             glm::vec2(-half.x, half.y)}) {
        // x comes first, which measures the angle clockwise from straight up.
        float a = std::atan2(corner.x, corner.y);
        // The two added turns keep fmod's argument positive. Clockwise from the bottom, a square's
        // top right corner is 45 - 180 = -135 degrees, which wraps to 225.
        float s = std::fmod((a - startAngle) * sign + 2.0f * kTwoPi, kTwoPi);
        // Corners exactly at either end are left out, as they would add an empty triangle.
        if (s > 0.0f && s < sweep) steps.push_back(s);
    }
    // The corners were added in a fixed order, but the pie needs them along the sweep. Half a
    // square from the top gives 0, 45, 135 and 180 degrees: three triangles.
    std::sort(steps.begin(), steps.end());
    const OverlayVertex mid = vertex(centre);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        overlay.triangle(mid, vertex(edgePoint(startAngle + sign * steps[i])), vertex(edgePoint(startAngle + sign * steps[i + 1])),
                         tex);
    }
}

}  // namespace engine
