#pragma once
// The submarine's missile launcher: each press of the missile button fires a
// copy of MissileMoldpiece from the two launch points in turn, head1 first,
// with the launcher's own rotation, with no reload; `missiles` limits how many
// a level allows (by default there is no limit). An aimed
// one-shot launch from head2 is armed by `insatantiate` and re-armed by a
// missile's Attack::Fire.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class Launcher : public engine::Component {
public:
    // The launcher of the active submarine, set when it starts; may be absent
    // (no submarine yet, or it has gone): check before use.
    static engine::Ref<Launcher> instance;
    // How far the aimed launch looks ahead, metres.
    static constexpr float kSightRange = 1000.0f;
    // How fast the aimed launch nudges the launcher towards Target, metres per second (one frame's worth).
    static constexpr float kNudgeSpeed = 50.0f;

    engine::Ref<engine::GameObject> head1;  // launch point of even presses
    engine::Ref<engine::GameObject> head2;  // launch point of odd presses and of the aimed launch
    int count = 0;                          // even: the next missile leaves head1; odd: head2
    std::string MissileMoldpiece;           // template of the missile
    bool insatantiate = true;               // the aimed missile is armed
    engine::Ref<engine::GameObject> Target; // may be absent: where the aimed launch nudges the launcher
    // Missiles left for the missile button; kNoLimit: as many as are fired.
    int missiles = kNoLimit;
    static constexpr int kNoLimit = -1;
    engine::Ref<engine::Text> missilesText; // may be absent: shows the missiles left on the missile button

    void start() override;
    void onDestroy() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void FireMissile();
    // Fires once from head2 while armed, then disarms.
    void SpecialAttackMissile();

private:
    void launchFrom(const engine::Ref<engine::GameObject>& head);
    void showMissiles();
};
