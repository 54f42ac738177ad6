#pragma once
// The title intro's deck gun: showMenu is its shot (the gun's animation
// stops, the muzzle flash shows, the blast sounds) and 0.4 s later the menu
// music comes back.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class MenuTankGunScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> fireParticle;  // the muzzle flash, shown by the shot

    void showMenu();
    void delayBgSound();

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
