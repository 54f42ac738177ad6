/*
 * Sizes the picture once, when its object wakes: awake() stores the component it finds, and
 * resizeTexture() reads that stored reference, so the lookup has to come first.
 */
#include "game/effects/GUISizeHandler.h"

#include "engine/core/FieldTable.h"
#include "engine/render/Camera.h"

void GUISizeHandler::awake() {
    _guiTexture = getComponent<engine::GuiTexture>();
    resizeTexture();
}

void GUISizeHandler::resizeTexture() {
    engine::GuiTexture* picture = _guiTexture.get();
    if (!picture || !picture->texture) return;
    const glm::vec2 screen(engine::Camera::currentScreenSize());
    engine::Rect inset = picture->pixelInset;
    // Each axis scales by its own ratio: a 256-pixel-wide texture on a 1920-wide screen gets 256 /
    // 1280 * 1920 = 384 pixels.
    inset.width = static_cast<float>(picture->texture->width()) / screenWidth * screen.x;
    inset.height = static_cast<float>(picture->texture->height()) / screenHeight * screen.y;
    picture->pixelInset = inset;
}

const engine::FieldTable& GUISizeHandler::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<GUISizeHandler>("GUISizeHandler")
                                                .field("screenWidth", &GUISizeHandler::screenWidth, "px", 1, 16384)
                                                .field("screenHeight", &GUISizeHandler::screenHeight, "px", 1, 16384);
    return table;
}
