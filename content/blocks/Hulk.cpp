/*
 * Assembles a moored hull from simple shapes and makes it an obstacle to physics and navigation.
 * The visible parts hang on a heeled child object, while the collider and the navigation source
 * sit on the upright parent. Heights are measured from the water line at the object's origin, so
 * the draught lies below zero and the freeboard above it.
 */
#include "content/blocks/Hulk.h"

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

// The heel's limit of 30 degrees is also the divisor in awake's collider width, so the two belong
// together.
const engine::FieldTable& Hulk::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Hulk>("Hulk")
                                                .field("length", &Hulk::length, "m", 6.0, 120.0)
                                                .field("beam", &Hulk::beam, "m", 2.0, 30.0)
                                                .field("draught", &Hulk::draught, "m", 0.5, 20.0)
                                                .field("freeboard", &Hulk::freeboard, "m", 0.5, 12.0)
                                                .field("heel", &Hulk::heel, "deg", -30.0, 30.0)
                                                .field("hullColor", &Hulk::hullColor)
                                                .field("houseColor", &Hulk::houseColor);
    return table;
}

void Hulk::awake() {
    using MG = engine::MeshGenerator;
    engine::World& w = world();
    const std::string base = gameObject().name();
    // The heel turns a child, so the collider stays upright and whole round the hull.
    engine::GameObject& hull = w.createObject(base + " Hull", &transform());
    hull.transform().setLocalEulerAngles({0.0f, 0.0f, -heel});
    engine::Transform& t = hull.transform();
    // The hull's full height and its middle: draught 4 and freeboard 2.5 give 6.5 m centred at
    // -0.75, which spans -4 to 2.5.
    const float depth = draught + freeboard, mid = 0.5f * (freeboard - draught);
    const float body = 0.8f * length;
    // Shifted aft by a tenth of the length, the body runs from the stern at -0.5 to 0.3 of the
    // length, leaving the rest for the bow.
    lookShape(w, base + " Midships", t, MG::box({beam, depth, body}), hullColor, {0.0f, mid, -0.1f * length});
    // The bow: a box turned on its corner, narrowing the hull to a stem.
    const float bow = 0.2f * length;
    // Turned 45 degrees, a square of 0.72 beam measures about 1.02 beams corner to corner, so its
    // side corners meet the hull's sides.
    lookShape(w, base + " Bow", t, MG::box({0.72f * beam, depth, 0.72f * beam}), hullColor,
              {0.0f, mid, 0.3f * length + 0.02f * bow}, {0.0f, 45.0f, 0.0f});
    lookShape(w, base + " Deckhouse", t, MG::box({0.6f * beam, 2.6f, 0.22f * length}), houseColor,
              {0.0f, freeboard + 1.3f, -0.2f * length});
    lookShape(w, base + " Funnel", t, MG::cylinder(0.16f * beam, 3.5f, 10), hullColor,
              {0.0f, freeboard + 3.6f, -0.05f * length});
    // The upright box widens with the heel to allow for the lean, by half the depth at 30 degrees:
    // a beam of 7 and a depth of 6.5 give 10.25 m. The absolute value treats both directions
    // alike.
    const glm::vec3 size(beam + depth * 0.5f * std::abs(heel) / 30.0f, depth, length), center(0.0f, mid, 0.0f);
    gameObject().addComponent<engine::BoxCollider>(size).setCenter(center);
    gameObject().addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, size, center);
}

}  // namespace content
