/*
 * Builds the switch's field table once, on first use, linked to the StoredSwitch table it extends.
 */
#include "game/player/SmallGunModeSwitch.h"

#include "engine/core/FieldTable.h"

const engine::FieldTable& SmallGunModeSwitch::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<SmallGunModeSwitch>("SmallGunModeSwitch", &StoredSwitch::fieldTable());
    return table;
}
