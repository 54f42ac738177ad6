#pragma once
// A buoy that rides the swell: its height follows a sine of game time.

#include "engine/core/Component.h"

namespace content {

class Buoy : public engine::Component {
public:
    float amplitude = 0.4f;  // metres above and below the rest height
    float period = 3.0f;     // seconds per swell

    void start() override;
    void update() override;

private:
    float restHeight_ = 0.0f;
};

}  // namespace content
