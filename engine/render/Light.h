#pragma once
// A light: either directional, like the sun, shining along its object's +z
// the same everywhere in the scene (the brightest enabled one lights the
// scene, the others are ignored), or a point, like a muzzle flash or a blast,
// shining from its object's position and fading to nothing at `range`.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

enum class LightKind { Directional, Point };

class Light : public Component {
public:
    LightKind kind = LightKind::Directional;
    Color color = Color::white();
    float intensity = 1.0f;  // 0 and up; 1 shows a surface facing the light at its own colour
    float range = 10.0f;     // metres; a point light's reach, dark beyond it

    // The enabled directional light on an active object with the highest intensity, or null.
    static Light* brightest();
    // The enabled point lights on active objects, those with the most light
    // (intensity, less for distance from `eye`) first; at most `count`.
    static std::vector<Light*> brightestPoints(const glm::vec3& eye, size_t count);

    void onEnable() override;
    void onDisable() override;

private:
    static ComponentRegistry<Light>& registry();
};

}  // namespace engine
