#pragma once
// A full-screen page's cover over what lies under it: while the page is
// open, every screen canvas drawn beneath the page's own (the level's HUD
// with its tutorial cards) is neither drawn nor pressed, and the objects in
// `underObjects` (another page's card in the same canvas) are switched off.
// Closing the page gives back exactly what it took, so a page opened over
// another leaves the first one's cover in place.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

class PageCover : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> underObjects;  // switched off while the page is open; may be absent

    void onEnable() override;
    void onDisable() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    std::vector<engine::Ref<engine::Canvas>> coveredCanvases_;
    std::vector<engine::Ref<engine::GameObject>> switchedOff_;
};
