#pragma once
// Opens the gates (starts their animation) when the player enters. `gates`
// is the object whose animator swings them, or one that holds it on a child
// named kLeavesName (a level's gate, whose leaves are built as it wakes).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class GateOpen : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    static constexpr const char* kLeavesName = "Gates";

    engine::Ref<engine::GameObject> gates;  // its animator starts disabled
    void onTriggerEnter(engine::Collider& other) override;
};
