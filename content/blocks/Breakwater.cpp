/*
 * Builds the mound from two stacked boxes and a run of boulders along its length, then gives the
 * whole object one box for physics and navigation. The field table names the tunable values with
 * their limits, and awake turns them into child shapes when the object wakes. One seeded random
 * stream places and shapes the boulders.
 */
#include "content/blocks/Breakwater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/LayoutRandom.h"
#include "content/common/LookShape.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ColorField.h"
#include "engine/render/MeshGenerator.h"

namespace content {

const engine::FieldTable& Breakwater::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Breakwater>("Breakwater")
                                                .field("length", &Breakwater::length, "m", 4.0, 400.0)
                                                .field("width", &Breakwater::width, "m", 2.0, 40.0)
                                                .field("height", &Breakwater::height, "m", 2.0, 60.0)
                                                .field("seed", &Breakwater::seed, "", 0, 1000000)
                                                .field("color", &Breakwater::color);
    return table;
}

void Breakwater::awake() {
    using MG = engine::MeshGenerator;
    engine::World& w = world();
    const std::string base = gameObject().name();
    // The core: a tapered bank (a box narrowing to the crest is a wedge of two
    // boxes here), then boulders heaped on its crest and flanks.
    lookShape(w, base + " Core", transform(), MG::box({width, 0.6f * height, length}), color,
          {0.0f, 0.3f * height, 0.0f});
    lookShape(w, base + " Crest", transform(), MG::box({0.55f * width, 0.4f * height, length}), color,
          {0.0f, 0.8f * height, 0.0f});
    // The draws below share this stream in a fixed order, so adding, dropping or moving one
    // changes every later boulder for seeds already in use.
    LayoutRandom random(seed, 7u);
    auto next = [&random] { return random.next(); };
    auto boulder = MG::sphere(0.5f, 8, 6);
    // Two looks, two draws: the weathered boulders a shade darker.
    const engine::Color rubble(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a);
    // One boulder for each 3 m: 60 m gives 20. The clamp raises a 4 m bank from 1 to 2 and holds a
    // 400 m one to 120 instead of 133.
    const int count = std::clamp(static_cast<int>(length / 3.0f), 2, 120);
    for (int i = 0; i < count; ++i) {
        // Each boulder starts from its own equal slice of the length, which spreads the heap from
        // end to end.
        const float z = -0.5f * length + length * (static_cast<float>(i) + next()) / static_cast<float>(count);
        const float across = (next() * 2.0f - 1.0f) * 0.35f * width;
        // Sinks a boulder 0.8 m for each metre it lies off the centre line, so the heap slopes to
        // its flanks.
        const float up = height * (0.75f + 0.25f * next()) - std::abs(across) * 0.8f;
        // A narrow bank caps its boulders: 2 m of width allows 0.9 m at most.
        const float size = std::min(width * 0.45f, 2.0f + 2.5f * next());
        // Drawn one at a time: the order of a call's arguments is the compiler's.
        const float tilt = next() * 40.0f, turn = next() * 360.0f;
        const float squat = 0.6f + 0.4f * next(), stretch = 0.8f + 0.4f * next();
        auto& rock = lookShape(w, base + " Boulder " + std::to_string(i + 1), transform(), boulder,
                               i % 3 == 0 ? rubble : color, {across, up, z}, {tilt, turn, 0.0f});
        // The shared sphere is 1 m across, so these scales are diameters in metres.
        rock.transform().setLocalScale({size, size * squat, size * stretch});
    }
    // The object stands at the foot, so the box is raised by half its height.
    const glm::vec3 box(width, height, length), center(0.0f, 0.5f * height, 0.0f);
    gameObject().addComponent<engine::BoxCollider>(box).setCenter(center);
    gameObject().addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, box, center);
}

}  // namespace content
