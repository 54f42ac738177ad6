#pragma once
// A directional light, like the sun: it shines along its object's +z with a
// colour and an intensity, the same everywhere in the scene. The brightest
// enabled light lights the scene; the others are ignored.

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;  // 0 and up; 1 shows a surface facing the light at its own colour

    // The enabled light on an active object with the highest intensity, or null.
    static Light* brightest();

    void onEnable() override;
    void onDisable() override;

private:
    static ComponentRegistry<Light>& registry();
};

}  // namespace engine
