#pragma once
// Opens the gates (starts their animation) when the player enters.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class GateOpen : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> gates;  // its animator starts disabled
    void onTriggerEnter(engine::Collider& other) override;
};
