#pragma once
// A breakwater: a mound of heaped boulders along local z that shelters a
// harbour, its crest `height` metres above the object (placed on the seabed
// or lower) and its foot `width` metres across. One solid box to the
// submarine and the ships.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Breakwater : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float length = 60.0f;  // metres along local z, 4 to 400
    float width = 10.0f;   // metres at the foot, 2 to 40
    float height = 30.0f;  // metres from the foot to the crest, 2 to 60
    int seed = 1;          // another seed, another heap
    engine::Color color{0.42f, 0.41f, 0.39f};

    void awake() override;
};

}  // namespace content
