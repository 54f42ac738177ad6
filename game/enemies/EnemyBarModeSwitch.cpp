/*
 * Names the class to the field system, building on StoredSwitch's table with no fields added.
 */
#include "game/enemies/EnemyBarModeSwitch.h"

#include "engine/core/FieldTable.h"

const engine::FieldTable& EnemyBarModeSwitch::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<EnemyBarModeSwitch>("EnemyBarModeSwitch", &StoredSwitch::fieldTable());
    return table;
}
