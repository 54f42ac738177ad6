#pragma once
// The title intro's boat: while it runs, the two track meshes (the
// propeller's wash and the hull's moving trim) scroll their textures at a
// sixth of a unit per second of game time. stopTankMovement freezes it for
// the rest of the run, reveals the menu and changes the music; moveGun
// starts the deck gun's turn. The intro's animation calls both.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class MenuTankScript : public engine::Component {
public:
    static engine::Ref<MenuTankScript> instance;
    // Set once the boat has stopped; never cleared in a run, so later visits
    // to the menu show it still.
    static bool stopTank;

    engine::Ref<engine::GameObject> leftTrackMesh;   // its renderer draws one track
    engine::Ref<engine::GameObject> rightTrackMesh;  // and the other
    engine::Ref<engine::GameObject> maniGun;         // its animator turns the gun

    void start() override;
    void update() override;
    void onDestroy() override;

    void stopTankMovement();
    void moveGun();

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
