/*
 * Counts and logs the lamp's flashes on a repeating call; start() asks for it by the name
 * methods() registers, so the two strings must stay the same.
 */
#include "content/demo/Lighthouse.h"

#include <string>

#include "engine/core/Log.h"

namespace content {

const engine::MethodTable& Lighthouse::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<Lighthouse>().method("Flash", &Lighthouse::Flash);
    return table;
}

void Lighthouse::start() { invokeRepeating("Flash", interval, interval); }

void Lighthouse::Flash() {
    ++flashes_;
    engine::Log::debug("Lighthouse flash " + std::to_string(flashes_));
}

}  // namespace content
