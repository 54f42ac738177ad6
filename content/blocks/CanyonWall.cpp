/*
 * Turns the level's settings for one canyon side into a RockWallShape and leaves the building of
 * the wall to buildRockWall, which Channel uses too.
 */
#include "content/blocks/CanyonWall.h"

#include "content/common/RockWall.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/render/ColorField.h"

namespace content {

// The table is built on the first call and shared by all walls; a new tunable needs an entry here
// and a copy in awake, or the built wall ignores it.
const engine::FieldTable& CanyonWall::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<CanyonWall>("CanyonWall")
                                                .field("length", &CanyonWall::length, "m", 4.0, 400.0)
                                                .field("height", &CanyonWall::height, "m", 4.0, 120.0)
                                                .field("thickness", &CanyonWall::thickness, "m", 1.0, 60.0)
                                                .field("overhang", &CanyonWall::overhang, "m", 0.0, 20.0)
                                                .field("overhangFrom", &CanyonWall::overhangFrom, "", 0.0, 1.0)
                                                .field("roughness", &CanyonWall::roughness, "m", 0.0, 6.0)
                                                .field("seed", &CanyonWall::seed, "", 0, 1000000)
                                                .field("faces", &CanyonWall::faces)
                                                .oneOf({"-x", "+x"})
                                                .field("color", &CanyonWall::color);
    return table;
}

void CanyonWall::awake() {
    // The shape is a local copy filled at waking, so awake does not pick up a field changed
    // afterwards.
    RockWallShape shape;
    shape.length = length;
    shape.height = height;
    shape.thickness = thickness;
    shape.overhang = overhang;
    shape.overhangFrom = overhangFrom;
    shape.roughness = roughness;
    shape.seed = seed;
    shape.color = color;
    // Only the exact text "+x" passes true; any other value counts as "-x".
    buildRockWall(gameObject(), shape, faces == "+x");
}

}  // namespace content
