/*
 * Turns a lamp's level-file settings into scene objects when it wakes. The field table names the
 * settings and their ranges, and awake copies them into a point light on the lamp's own object, a
 * bulb child and a halo child. They are read only there, so a later change to a field does not
 * reach what was built.
 */
#include "content/blocks/Lamp.h"

#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ColorField.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/ParticleSystem.h"

namespace content {

const engine::FieldTable& Lamp::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Lamp>("Lamp")
                                                .field("color", &Lamp::color)
                                                .field("intensity", &Lamp::intensity, "", 0, 8)
                                                .field("range", &Lamp::range, "m", 1, 80)
                                                .field("bulb", &Lamp::bulb, "m", 0, 3)
                                                .field("halo", &Lamp::halo, "m", 0, 20);
    return table;
}

void Lamp::awake() {
    auto& light = gameObject().addComponent<engine::Light>();
    light.kind = engine::LightKind::Point;
    light.color = color;
    light.intensity = intensity;
    light.range = range;
    if (bulb > 0.0f) {
        // One mesh of radius 1 serves every lamp, so the size comes from the child's scale: bulb
        // 0.5 gives a ball 1 m across.
        static const auto mesh = engine::MeshGenerator::sphere(1.0f, 12, 8);
        engine::GameObject& glass = shape(world(), "Bulb", transform(), mesh, color, glm::vec3(0.0f));
        glass.transform().setLocalScale(glm::vec3(bulb));
        glowing(glass);
    }
    if (halo > 0.0f) {
        // A soft glow that never moves, blended like the silt, so the lamps of
        // a level and its weather draw together.
        auto& glow = world().createObject("Halo", &transform()).addComponent<engine::ParticleSystem>();
        // 1.5 particles a second living 2 seconds keep about 3 alive, under the cap of 4.
        glow.rateOverTime = 1.5f;
        glow.maxParticles = 4;
        glow.startLifetime = 2.0f;
        glow.startSpeed = 0.0f;
        glow.shapeRadius = 0.0f;
        glow.startSize = halo;
        // Alpha is zero at both ends of a life, so particles come and go without a visible pop
        // while their neighbours carry the glow.
        glow.colorOverLifetime = {{0.0f, engine::Color(color.r, color.g, color.b, 0.0f)},
                                  {0.5f, engine::Color(color.r, color.g, color.b, 0.85f)},
                                  {1.0f, engine::Color(color.r, color.g, color.b, 0.0f)}};
        glow.emit(2);
    }
}

}  // namespace content
