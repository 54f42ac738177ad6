#pragma once
// Marks one submarine the garage can show. The garage counts these markers
// to know how many submarines it steps through; the marker carries nothing
// else.

#include "engine/core/Component.h"

class SelectionTrainScript : public engine::Component {
public:
    // No tunable fields; listed so level files and the scene dump know the class.
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
