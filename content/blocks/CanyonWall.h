#pragma once
// One side of a canyon: a high wall of displaced rock whose top leans out
// over the water (an overhang), in front of a solid body. The level file
// tunes its size, the lean, how lumpy the face is and which way it looks
// (local -x or +x). Tag it into "Scenery" so it merges with the other rock.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class CanyonWall : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float length = 60.0f;       // metres along local z, 4 to 400
    float height = 44.0f;       // metres, centred on the object, 4 to 120
    float thickness = 10.0f;    // metres of rock behind the face, 1 to 60
    float overhang = 5.0f;      // metres the crest leans out, 0 to 20
    float overhangFrom = 0.7f;  // share of the height where the lean begins
    float roughness = 1.5f;     // metres the lumps stand proud, 0 to 6
    int seed = 1;
    std::string faces = "-x";   // the way the face looks: "-x" or "+x"
    engine::Color color{0.40f, 0.34f, 0.28f};

    void awake() override;
};

}  // namespace content
