#pragma once
// The line under the level selection's grid that tells what a level asks:
// its number, title and brief. It describes the button the keyboard focus
// is on, else the one under the pointer, else the newest unlocked level when
// its page shows, else the first level of the page on show. Locked levels
// say so.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class LevelSelection;

namespace content {

class LevelBriefLine : public engine::Component {
public:
    engine::Ref<LevelSelection> screen;  // its LevelButton list, level 1 first
    engine::Ref<engine::Text> line;

    // The level the line describes now (1-based), 0 when no button shows.
    int describedLevel() const;
    void update() override;
};

}  // namespace content
