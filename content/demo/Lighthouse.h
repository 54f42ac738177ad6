#pragma once
// A lighthouse whose lamp flashes every few seconds through a repeating
// delayed call by name, and logs each flash.

#include "engine/core/Component.h"

namespace content {

class Lighthouse : public engine::Component {
public:
    double interval = 2.0;  // seconds of game time between flashes

    void start() override;
    const engine::MethodTable& methods() const override;

    void Flash();
    int flashes() const { return flashes_; }

private:
    int flashes_ = 0;
};

}  // namespace content
