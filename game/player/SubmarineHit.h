#pragma once
// The submarine body's damage counter: collisions with the level's walls,
// blocks and spikes wear it down (enemy fire lowers it too), smoke shows
// below kSmokeBelow, and a collision that brings it to 0 removes the
// submarine. Only the health bar decides the level; this never ends it.
// What was struck is known by its name: see the table in SubmarineHit.cpp.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class SubmarineMovement;

class SubmarineHit : public engine::Component {
public:
    static constexpr int kSmokeBelow = 30;  // health under which the submarine smokes
    static constexpr int kWallDamage = 5;   // per scrape of a block or a transparent wall
    static constexpr int kSpikeDamage = 6;  // per touch of a spiked object

    int health = 100;  // 0 to 100, shown as a percentage; never rises within a level
    engine::Ref<engine::GameObject> NxtButton;  // shown when a wall or block removes the submarine; may be absent
    engine::Ref<engine::Text> Healthtext;       // "85%" after each collision; may be absent

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void ReduceHealth();
    void SpikesHarm();

private:
    void showHealth();
    engine::Ref<SubmarineMovement> movement;  // the player's, whose Smoke this shows
};
