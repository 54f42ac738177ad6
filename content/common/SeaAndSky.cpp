/*
 * Builds the sea and the sky through shape(), then restyles the material that call made. The
 * overload that takes a colour creates a new material each time, so changing it through the
 * renderer's sharedMaterial() alters this one part and no other.
 */
#include "content/common/SeaAndSky.h"

#include "content/common/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::GameObject& waterSurface(engine::World& world, engine::Transform& parent, const WaterLook& look,
                                 glm::vec3 localPosition) {
    auto& water = shape(world, "WaterSurface", parent, engine::MeshGenerator::plane(look.size, look.size, look.cells),
                        look.color, localPosition);
    engine::Material* material = water.getComponent<engine::MeshRenderer>()->sharedMaterial().get();
    material->setShading(engine::Shading::Water);
    material->setBlendMode(engine::BlendMode::Transparent);
    material->setWaves(look.waves);
    material->setTexture(engine::Material::kBumpMap, look.ripples);
    // The scale is how often the picture repeats along a side: 100 m of water with a 10 m picture
    // gives 10 repeats. ripplePicture must not be zero.
    material->setTextureScale(engine::Material::kBumpMap, glm::vec2(look.size / look.ripplePicture));
    material->setShine(look.shine);
    return water;
}

engine::GameObject& skyDome(engine::World& world, engine::Transform& parent, engine::Color color,
                            glm::vec3 localPosition) {
    auto& sky = shape(world, "Sky", parent, engine::MeshGenerator::sphere(50.0f, 16, 10), color, localPosition);
    sky.getComponent<engine::MeshRenderer>()->sharedMaterial()->setShading(engine::Shading::Sky);
    return sky;
}

}  // namespace content
