/*
 * Keeps one text line in step with the level buttons on show. Each update picks a level, builds
 * the whole sentence afresh and compares it with the label's text. No choice is remembered between
 * updates, so a page turn or an unlock shows at the next one.
 */
#include "content/menus/LevelBriefLine.h"

#include "content/levels/LevelScenes.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameEnums.h"
#include "game/menus/LevelSelection.h"

namespace content {

int LevelBriefLine::describedLevel() const {
    const LevelSelection* s = screen.get();
    if (!s) return 0;
    engine::Engine& engine = engine::Engine::current();
    const glm::vec2 pointer = engine.input().mousePosition();
    const int unlocked = engine.settings().getInt(GameEnums::sTotalUnlockedLevels);
    int hovered = 0, newest = 0, first = 0;
    for (size_t i = 0; i < s->LevelButton.size(); ++i) {
        const engine::GameObject* button = s->LevelButton[i].get();
        // Pages reuse the same grid positions, so a button on a hidden page would otherwise match
        // the pointer too.
        if (!button || !button->activeInHierarchy()) continue;
        const int level = static_cast<int>(i) + 1;
        // Focus wins at once, while a hover waits for the loop's end because a later button may
        // hold the focus.
        if (const auto* widget = button->getComponent<engine::Selectable>(); widget && widget->isFocused()) return level;
        if (!first) first = level;
        if (level == unlocked) newest = level;
        if (const auto* rect = button->getComponent<engine::RectTransform>(); rect && rect->containsScreenPoint(pointer))
            hovered = level;
    }
    // With levels 9 to 16 showing and no focus or hover, an unlocked count of 12 gives 12, and 20
    // gives 9.
    return hovered ? hovered : newest ? newest : first;
}

void LevelBriefLine::update() {
    engine::Text* text = line.get();
    if (!text) return;
    const int level = describedLevel();
    std::string shown;
    // Level 0 leaves the string empty, which clears the line.
    if (level > 0) {
        shown = "Level " + std::to_string(level);
        if (!levelTitle(level).empty()) shown += ", " + levelTitle(level);
        if (engine::Engine::current().settings().getInt(GameEnums::sTotalUnlockedLevels) < level)
            shown += " (locked)";
        if (!levelBrief(level).empty()) shown += ": " + levelBrief(level);
    }
    if (text->text != shown) text->text = shown;
}

}  // namespace content
