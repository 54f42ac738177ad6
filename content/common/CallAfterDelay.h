#pragma once
// Content's way to trigger a behaviour on a timer, as an animation event
// would: when started, calls `method` by name on every component of this
// object that has it, after `delay` seconds of game time.

#include <string>

#include "engine/core/Component.h"

namespace content {

class CallAfterDelay : public engine::Component {
public:
    std::string method;
    double delay = 0.0;

    void start() override;
    const engine::MethodTable& methods() const override;
    void Fire();
};

}  // namespace content
