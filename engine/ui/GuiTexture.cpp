/*
 * Enabled pictures enter a shared registry and leave it when disabled; visible() filters and sorts
 * them, and draw() adds each as one untransformed rectangle. The registry and the list hold plain
 * pointers, so use a list before its components can be destroyed.
 */
#include "engine/ui/GuiTexture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/OverlayBuilder.h"

namespace engine {

ComponentRegistry<GuiTexture>& GuiTexture::registry() {
    static ComponentRegistry<GuiTexture> r;
    return r;
}

void GuiTexture::onEnable() { registry().add(this); }
void GuiTexture::onDisable() { registry().remove(this); }

std::vector<GuiTexture*> GuiTexture::visible() {
    std::vector<GuiTexture*> list;
    for (GuiTexture* g : registry().items())
        if (g->isActiveAndEnabled() && g->texture) list.push_back(g);
    std::stable_sort(list.begin(), list.end(), [](const GuiTexture* a, const GuiTexture* b) {
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za < zb;
        // Equal depths fall back to creation order, so re-enabling a picture doesn't change its
        // layer.
        return a->gameObject().creationSerial() < b->gameObject().creationSerial();
    });
    return list;
}

Rect GuiTexture::screenRect(glm::ivec2 screen) const {
    const glm::vec3 p = transform().position();
    return {p.x * static_cast<float>(screen.x) + pixelInset.x, p.y * static_cast<float>(screen.y) + pixelInset.y,
            pixelInset.width, pixelInset.height};
}

void GuiTexture::draw(OverlayBuilder& overlay) const {
    const glm::ivec2 screen = overlay.screen();
    const Rect r = screenRect(screen);
    // The inset counts from the bottom; the overlay from the top.
    const Rect top(r.x, static_cast<float>(screen.y) - r.yMax(), r.width, r.height);
    overlay.rect(top, glm::mat3(1.0f), Rect(0, 0, 1, 1), color, texture);
}

}  // namespace engine
