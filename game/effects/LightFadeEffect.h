#pragma once
// The flash of an effect (an explosion, a muzzle blast): fades the light on
// its object from its starting intensity to nothing over `life` seconds, then
// removes the light; and keeps the effect's own sound in step with the
// player's sound switch, frame by frame.

#include "engine/core/Component.h"

class LightFadeEffect : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float life = 0.2f;  // seconds of game time from full to dark
    bool killAfterLife = true;

    void start() override;
    void update() override;

private:
    float startIntensity_ = 0.0f;
    bool hasLight_ = false;
};
