#include "game/screens/PageCover.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
// The root canvas the page is drawn in, or null when it is in none.
const engine::Canvas* ownCanvas(engine::Transform& t) {
    const engine::Canvas* found = nullptr;
    for (engine::Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject().getComponent<engine::Canvas>()) found = c;
    return found;
}
}  // namespace

void PageCover::onEnable() {
    // A page seen through is a page crossed by the HUD's words: the controls,
    // readouts and tutorial cards under it go while it is up.
    if (const engine::Canvas* own = ownCanvas(transform())) {
        for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) {
            if (canvas == own || canvas->sortOrder >= own->sortOrder) continue;
            canvas->setEnabled(false);
            coveredCanvases_.emplace_back(canvas);
        }
    }
    for (const auto& ref : underObjects) {
        engine::GameObject* o = ref.get();
        if (!o || !o->activeSelf()) continue;
        o->setActive(false);
        switchedOff_.emplace_back(o);
    }
}

void PageCover::onDisable() {
    for (const auto& ref : coveredCanvases_)
        if (engine::Canvas* canvas = ref.get()) canvas->setEnabled(true);
    coveredCanvases_.clear();
    for (const auto& ref : switchedOff_)
        if (engine::GameObject* o = ref.get()) o->setActive(true);
    switchedOff_.clear();
}

const engine::FieldTable& PageCover::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<PageCover>("PageCover").field("underObjects", &PageCover::underObjects);
    return table;
}
