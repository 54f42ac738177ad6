#pragma once
// A pilot boat that sails from mooring to mooring as a routine: it turns
// towards the next one, sails there, waits, and logs each arrival.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content {

class PilotBoat : public engine::Component {
public:
    std::vector<glm::vec3> moorings;
    float speed = 4.0f;        // metres per second
    double waitSeconds = 1.0;  // at each mooring

    void start() override;
    const engine::MethodTable& methods() const override;
    engine::Coroutine Sail();

private:
    int arrivals_ = 0;
};

}  // namespace content
