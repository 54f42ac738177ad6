/*
 * Gives RSubmarine a field table under its own name, listing no fields.
 */
#include "game/menus/RSubmarine.h"

const engine::FieldTable& RSubmarine::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<RSubmarine>("RSubmarine");
    return table;
}
