#pragma once
// Keeps a legacy screen-space picture (engine::GuiTexture on the same object)
// at the share of the screen it had on the 1280 × 800 screen it was drawn
// for: when the object is created, the picture's pixel rectangle takes the
// texture's size scaled by the screen's width and height against that one.
// Its corner stays where it was. Later changes of screen size are not followed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/GuiTexture.h"

class GUISizeHandler : public engine::Component {
public:
    float screenWidth = 1280.0f;  // pixels of the screen the pictures were drawn for
    float screenHeight = 800.0f;
    engine::Ref<engine::GuiTexture> _guiTexture;  // found on this object when it wakes; may be absent

    void awake() override;
    // Stretches the picture to this screen; nothing without a picture or texture.
    void resizeTexture();

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
