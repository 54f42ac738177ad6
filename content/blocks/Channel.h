#pragma once
// A narrow channel: two low walls of rough rock facing each other across a
// clear width of water, along local z. The width is measured between the
// rock's colliders, lumps included, so a submarine fits whenever the file's
// width does (at least 8 m; a narrower one is refused on load).

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Channel : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float length = 60.0f;     // metres along local z, 4 to 400
    float width = 14.0f;      // metres of clear water between the sides, 8 to 80
    float height = 34.0f;     // metres, centred on the object, 4 to 120
    float thickness = 6.0f;   // metres of each side, 1 to 40
    float roughness = 1.0f;   // metres the lumps stand proud, 0 to 4
    int seed = 1;
    engine::Color color{0.33f, 0.31f, 0.29f};

    void awake() override;
};

}  // namespace content
