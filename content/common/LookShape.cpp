/*
 * Gives each part a new material, so parts of equal colour match by material name, not by pointer.
 */
#include "content/common/LookShape.h"

#include <cstdio>

#include "content/common/Shapes.h"

namespace content {

std::shared_ptr<engine::Material> lookMaterial(engine::Color color) {
    char look[64];
    // Rounds to three decimals: 0.5004 and 0.5 both give 0.500, one name for two slightly
    // different colours.
    std::snprintf(look, sizeof look, "Block %.3f %.3f %.3f %.3f", color.r, color.g, color.b, color.a);
    return std::make_shared<engine::Material>(look, color);
}

engine::GameObject& lookShape(engine::World& world, const std::string& name, engine::Transform& parent,
                              std::shared_ptr<engine::Mesh> mesh, engine::Color color, glm::vec3 localPosition,
                              glm::vec3 localEuler) {
    return shape(world, name, parent, std::move(mesh), lookMaterial(color), localPosition, localEuler);
}

}  // namespace content
