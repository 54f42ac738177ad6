#pragma once
// Marks a UI element that is drawn over the immediate-mode GUI. The canvases
// draw before the GUI pass up to the first active marked element; it, and
// everything drawn after it (its later siblings, later canvases), draw after
// the pass. So a tutorial's cards stay over sights drawn with the GUI, while
// the pages over them still cover both. Without a marked element the GUI
// draws over every canvas.

#include "engine/core/Component.h"

namespace engine {

class AboveGui : public Component {};

}  // namespace engine
