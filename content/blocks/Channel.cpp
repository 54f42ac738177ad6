/*
 * Builds a passage from two rock walls, each on a child object of its own so that both follow the
 * channel's transform. One RockWallShape serves both sides: awake fills in the common sizes, works
 * out how far each side stands from the middle, then changes only the seed between the two builds.
 */
#include "content/blocks/Channel.h"

#include "content/common/RockWall.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/render/ColorField.h"

namespace content {

const engine::FieldTable& Channel::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Channel>("Channel")
                                                .field("length", &Channel::length, "m", 4.0, 400.0)
                                                .field("width", &Channel::width, "m", 8.0, 80.0)
                                                .field("height", &Channel::height, "m", 4.0, 120.0)
                                                .field("thickness", &Channel::thickness, "m", 1.0, 40.0)
                                                .field("roughness", &Channel::roughness, "m", 0.0, 4.0)
                                                .field("seed", &Channel::seed, "", 0, 1000000)
                                                .field("color", &Channel::color);
    return table;
}

void Channel::awake() {
    RockWallShape shape;
    shape.length = length;
    shape.height = height;
    shape.thickness = thickness;
    // Channel sides do not lean, so overhangFrom keeps the shape's own default.
    shape.overhang = 0.0f;
    shape.roughness = roughness;
    shape.color = color;
    // Each side's body plane stands back from the water by its lumps' reach.
    const float half = 0.5f * width + rockWallReach(shape);
    engine::World& w = world();
    const char* names[] = {" West", " East"};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& side = w.createObject(gameObject().name() + names[i], &transform());
        // With a width of 14 each side stands 7 m plus the lumps' reach from the middle.
        side.transform().setLocalPosition(glm::vec3(i == 0 ? -half : half, 0.0f, 0.0f));
        // Gives the sides different lumps, and no two channel seeds share a wall seed: 1 gives 2
        // and 3, 2 gives 4 and 5.
        shape.seed = seed * 2 + i;
        // The west side looks east (+x) across the water, the east side west.
        buildRockWall(side, shape, i == 0);
    }
}

}  // namespace content
