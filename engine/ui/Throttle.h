#pragma once
// The throttle: put it on a vertical Scrollbar and it drives a virtual axis
// ("VSlider" by default) from the bar's value, 2 x value - 1, so the bottom
// reads -1, the middle 0 and the top 1. On a keyboard, E or Page Up raises it
// and Q or Page Down lowers it (by keySpeed per second, or one stop per press
// on a bar with steps); the bar's value-changed event runs as if dragged.
// Add it after the Scrollbar: it listens to the bar it finds when it wakes.

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace engine {

class Scrollbar;

class Throttle : public Component {
public:
    std::string axis = "VSlider";
    float keySpeed = 0.8f;  // bar values per second of game time while a key is held
    Key raiseKey = Key::E;
    Key lowerKey = Key::Q;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    Scrollbar* bar() const;
    void drive(float value);

    int listener_ = 0;
};

}  // namespace engine
