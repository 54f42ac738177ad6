#pragma once
// A drawn part of the level's scenery: like shape(), but its material is
// named by its colour ("Block r g b a", as blocks name theirs), so every part
// of one look under "Scenery" folds into one draw when the level starts.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

std::shared_ptr<engine::Material> lookMaterial(engine::Color color);

engine::GameObject& lookShape(engine::World& world, const std::string& name, engine::Transform& parent,
                              std::shared_ptr<engine::Mesh> mesh, engine::Color color, glm::vec3 localPosition,
                              glm::vec3 localEuler = glm::vec3(0.0f));

}  // namespace content
