#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(OverlayBuilder& overlay) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    if (preserveAspect && sprite && sprite->pixels.width > 0 && sprite->pixels.height > 0 && r.width > 0 && r.height > 0) {
        const float want = sprite->pixels.width / sprite->pixels.height;
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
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
        const float ty = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
        return OverlayVertex{toOverlay(m, p, screenH), {uv.x + tx * uv.width, uv.y + (1.0f - ty) * uv.height}, c};
    };
    auto quad = [&](Rect q) {
        const OverlayVertex a = vertex({q.xMin(), q.yMax()}), b = vertex({q.xMax(), q.yMax()}),
                            d = vertex({q.xMax(), q.yMin()}), e = vertex({q.xMin(), q.yMin()});
        overlay.triangle(a, b, d, tex);
        overlay.triangle(a, d, e, tex);
    };

    if (type == ImageType::Simple || fillAmount_ >= 1.0f) {
        quad(r);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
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
    const float startAngle = std::array<float, 4>{0.5f, 0.25f, 0.0f, 0.75f}[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))] * kTwoPi;
    const float sweep = fillAmount_ * kTwoPi;
    const float sign = fillClockwise ? 1.0f : -1.0f;
    auto edgePoint = [&](float angle) {
        const glm::vec2 d(std::sin(angle), std::cos(angle));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    std::vector<float> steps{0.0f, sweep};
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y), glm::vec2(-half.x, -half.y),
                             glm::vec2(-half.x, half.y)}) {
        float a = std::atan2(corner.x, corner.y);
        float s = std::fmod((a - startAngle) * sign + 2.0f * kTwoPi, kTwoPi);
        if (s > 0.0f && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    const OverlayVertex mid = vertex(centre);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        overlay.triangle(mid, vertex(edgePoint(startAngle + sign * steps[i])), vertex(edgePoint(startAngle + sign * steps[i + 1])),
                         tex);
    }
}

}  // namespace engine
