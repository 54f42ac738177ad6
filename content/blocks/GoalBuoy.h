#pragma once
// Keeps the goal's buoy on the surface however deep the ring lies: when the
// level starts it lifts the goal's "Buoy" child to the water line straight
// above the ring and stretches the "Mooring" child from the ring's rim up to
// it. A ring so shallow that its rim is at the surface keeps its buoy as built.

#include "engine/core/Component.h"

namespace content {

class GoalBuoy : public engine::Component {
public:
    static constexpr const char* kBuoyName = "Buoy";
    static constexpr const char* kMooringName = "Mooring";  // a line one metre long, from its origin upwards
    static constexpr float kRimHeight = 6.3f;               // metres above the goal's middle: the ring's top

    void start() override;
};

}  // namespace content
