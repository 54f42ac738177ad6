/*
 * Builds the fallback box style, with its one-colour background texture, on the first call and
 * returns that same object afterwards.
 */
#include "engine/ui/GuiStyle.h"

namespace engine {

const GuiStyle& GuiStyle::defaultBox() {
    static const GuiStyle style = [] {
        GuiStyle s;
        s.background = Texture::solid("GuiBox", Color(0.1f, 0.1f, 0.1f, 0.6f));
        s.alignment = TextAnchor::MiddleCenter;
        return s;
    }();
    return style;
}

}  // namespace engine
