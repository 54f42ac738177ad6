#include "game/menus/SelectionTrainScript.h"

#include "engine/core/FieldTable.h"
#include "engine/core/MethodTable.h"

// Every submarine sits on the one stage and the garage shows one at a time,
// so none is ever re-parented or moved back.
void SelectionTrainScript::setParent(engine::Ref<engine::GameObject> /*_parent*/) {}

void SelectionTrainScript::ResetToOriginalPos() {}

const engine::FieldTable& SelectionTrainScript::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<SelectionTrainScript>("SelectionTrainScript")
            .field("TrainFrontViewCameraPos", &SelectionTrainScript::TrainFrontViewCameraPos)
            .field("TrainEngineTarget", &SelectionTrainScript::TrainEngineTarget);
    return table;
}

const engine::MethodTable& SelectionTrainScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<SelectionTrainScript>()
                                                 .method("ResetToOriginalPos", &SelectionTrainScript::ResetToOriginalPos);
    return table;
}
