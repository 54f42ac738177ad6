/*
 * Turns the pier's fields into scene objects once, when the component wakes: a deck box, two rows
 * of piles sharing one cylinder mesh, then a box collider and a navigation obstacle on the pier's
 * own object. The collider and the obstacle get the same size and centre, so what blocks a hull
 * and what routes avoid stay the same volume.
 */
#include "content/blocks/Pier.h"

#include <cmath>
#include <string>

#include "content/common/LookShape.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ColorField.h"
#include "engine/render/MeshGenerator.h"

namespace content {

const engine::FieldTable& Pier::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Pier>("Pier")
                                                .field("length", &Pier::length, "m", 4.0, 200.0)
                                                .field("width", &Pier::width, "m", 2.0, 30.0)
                                                .field("deckHeight", &Pier::deckHeight, "m", 0.5, 10.0)
                                                .field("pileDepth", &Pier::pileDepth, "m", 1.0, 40.0)
                                                .field("pileSpacing", &Pier::pileSpacing, "m", 1.5, 20.0)
                                                .field("deckColor", &Pier::deckColor)
                                                .field("pileColor", &Pier::pileColor);
    return table;
}

void Pier::awake() {
    using MG = engine::MeshGenerator;
    engine::World& w = world();
    const std::string base = gameObject().name();
    const float deckThickness = 0.6f;
    lookShape(w, base + " Deck", transform(), MG::box({width, deckThickness, length}), deckColor,
          {0.0f, deckHeight - 0.5f * deckThickness, 0.0f});
    // Two piles at least, since the step along the row divides by perRow - 1. A 40 m pier at 4 m
    // spacing gets 11 piles 3.92 m apart; a 4 m pier at 20 m spacing would get 1 and is raised to
    // 2.
    const int perRow = std::max(2, static_cast<int>(std::floor(length / pileSpacing)) + 1);
    const float pileHeight = deckHeight + pileDepth;
    auto pile = MG::cylinder(0.35f, pileHeight, 8);
    int n = 0;
    for (int row = 0; row < 2; ++row) {
        const float x = (row == 0 ? -0.5f : 0.5f) * (width - 0.8f);
        for (int i = 0; i < perRow; ++i) {
            const float z = -0.5f * length + 0.4f + (length - 0.8f) * static_cast<float>(i) / static_cast<float>(perRow - 1);
            lookShape(w, base + " Pile " + std::to_string(++n), transform(), pile, pileColor,
                  {x, deckHeight - 0.5f * pileHeight, z});
        }
    }
    // With the default fields the box is 28 m tall and centred at -12, so it runs from the deck's
    // top at 2 down to the pile feet at -26.
    const glm::vec3 size(width, pileHeight, length), center(0.0f, deckHeight - 0.5f * pileHeight, 0.0f);
    gameObject().addComponent<engine::BoxCollider>(size).setCenter(center);
    gameObject().addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, size, center);
}

}  // namespace content
