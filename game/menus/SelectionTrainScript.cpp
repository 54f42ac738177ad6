#include "game/menus/SelectionTrainScript.h"

#include "engine/core/FieldTable.h"

const engine::FieldTable& SelectionTrainScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<SelectionTrainScript>("SelectionTrainScript");
    return table;
}
