#pragma once
// The root of a screen-space UI: its rectangle is the whole screen, measured
// in reference units. With ScaleWithScreenSize (the default) one unit is
// scaleFactor() pixels, where the scale blends the width and height ratios of
// the screen to the 1280 x 800 reference geometrically by matchWidthOrHeight
// (0: follow the width, 1: follow the height), so a layout made for the
// reference screen keeps its proportions on any phone. Canvases draw in
// order of sortOrder, higher on top; a canvas below another element's
// rectangle is just a rectangle of that UI.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public RectTransform {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 800.0f};
    float matchWidthOrHeight = 0.5f;  // 0 to 1
    float constantScale = 1.0f;       // pixels per unit with ConstantPixelSize
    int sortOrder = 0;
    // Whether the arrow keys and the confirm key may work this canvas's
    // buttons (see FocusNavigator). A canvas that holds an active Joystick is
    // never navigated whatever this says: there the arrows steer.
    bool keyboardNavigation = true;

    // Pixels per canvas unit on a screen of this size.
    float scaleFactor(glm::ivec2 screen) const;
    float scaleFactor() const;
    // True unless an ancestor has a RectTransform (then this is a plain rectangle).
    bool isRootCanvas() const;

    Rect rect() const override;
    void syncLayout() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Enabled root canvases on active objects, lowest sortOrder first.
    static std::vector<Canvas*> rootCanvases();

private:
    static ComponentRegistry<Canvas>& registry();
};

}  // namespace engine
