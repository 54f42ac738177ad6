/*
 * Tracks lights in one shared registry that they join when enabled and leave when disabled, and
 * picks from it the lights that matter for a frame. Both queries check each light's state again,
 * and settle equal scores by creation serial, so the registry's order does not show in the result.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Built on the first call, so it exists before whichever light registers first.
ComponentRegistry<Light>& Light::registry() {
    static ComponentRegistry<Light> r;
    return r;
}

void Light::onEnable() { registry().add(this); }
void Light::onDisable() { registry().remove(this); }

Light* Light::brightest() {
    Light* best = nullptr;
    for (Light* l : registry().items()) {
        if (!l->isActiveAndEnabled() || l->kind != LightKind::Directional) continue;
        if (!best || l->intensity > best->intensity ||
            (l->intensity == best->intensity && l->gameObject().creationSerial() < best->gameObject().creationSerial()))
            best = l;
    }
    return best;
}

std::vector<Light*> Light::brightestPoints(const glm::vec3& eye, size_t count) {
    std::vector<std::pair<float, Light*>> found;
    for (Light* l : registry().items()) {
        // A range above zero also keeps the divisor below from being zero.
        if (!l->isActiveAndEnabled() || l->kind != LightKind::Point || l->intensity <= 0.0f || l->range <= 0.0f) continue;
        // A flash far off lights little of what the camera sees: weigh it by
        // its reach against its distance, so near flashes win the few slots.
        const float d = glm::length(l->transform().position() - eye);
        // With intensity 2 and range 10, a light at the eye scores 2, and one 10 metres away
        // scores 1.
        found.push_back({l->intensity * l->range / (l->range + d), l});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->gameObject().creationSerial() < b.second->gameObject().creationSerial();
    });
    std::vector<Light*> out;
    for (size_t i = 0; i < found.size() && i < count; ++i) out.push_back(found[i].second);
    return out;
}

}  // namespace engine
