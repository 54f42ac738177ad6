/*
 * Keeps a boat circling its moorings for as long as the routine runs; start() launches Sail() by
 * the name methods() registers, so both strings must match.
 */
#include "content/demo/PilotBoat.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace content {

const engine::MethodTable& PilotBoat::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<PilotBoat>().method("Sail", &PilotBoat::Sail);
    return table;
}

void PilotBoat::start() { startCoroutine("Sail"); }

engine::Coroutine PilotBoat::Sail() {
    // With no moorings there is nothing to index, and the modulo below would divide by zero.
    if (moorings.empty()) co_return;
    for (size_t next = 0;; next = (next + 1) % moorings.size()) {
        glm::vec3 target = moorings[next];
        transform().lookAt(target);
        while (glm::distance(transform().position(), target) > 0.05f) {
            glm::vec3 p = transform().position();
            float step = speed * world().time().deltaTime();
            glm::vec3 to = target - p;
            float left = glm::length(to);
            // Lands exactly on the target instead of overshooting: at speed 4 and a 0.1 s frame
            // the step is 0.4, so 0.3 left ends there.
            transform().setPosition(left <= step ? target : p + to / left * step);
            co_await engine::nextFrame();
        }
        ++arrivals_;
        engine::Log::debug("Pilot boat moored at " + std::to_string(next) + " (arrival " + std::to_string(arrivals_) +
                           ")");
        co_await engine::seconds(waitSeconds);
    }
}

}  // namespace content
