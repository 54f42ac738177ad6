#pragma once
// The level's goal volume: the player's submarine entering it wins the level,
// once.

#include "engine/core/Component.h"

class targetScript : public engine::Component {
public:
    bool onlyOnce = false;  // the win has been reported
    void onTriggerEnter(engine::Collider& other) override;
};
