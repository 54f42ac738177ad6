#pragma once
// One finger on the screen as game code sees it during a frame.

#include <glm/vec2.hpp>

namespace engine {

// Began: the finger went down this frame. Moved / Stationary: it is down and
// moved / did not move this frame. Ended / Canceled: it lifted, or the system
// took it away, and this is the last frame the touch is listed.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;            // stable while the finger is down; reused afterwards
    glm::vec2 position{0.0f};    // pixels from the bottom-left corner of the screen
    glm::vec2 deltaPosition{0.0f};  // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;            // taps in a quick series, when the backend knows; else 1
};

}  // namespace engine
