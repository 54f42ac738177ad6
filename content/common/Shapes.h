#pragma once
// A drawn part of a model: a child object with a generated mesh in one
// colour, placed in its parent's space.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

engine::GameObject& shape(engine::World& world, const std::string& name, engine::Transform& parent,
                          std::shared_ptr<engine::Mesh> mesh, engine::Color color, glm::vec3 localPosition,
                          glm::vec3 localEuler = glm::vec3(0.0f));

// The same part wearing a material the caller made (shared, or named for merging).
engine::GameObject& shape(engine::World& world, const std::string& name, engine::Transform& parent,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                          glm::vec3 localPosition, glm::vec3 localEuler = glm::vec3(0.0f));

// Switches a part to glowing: drawn at its full colour whatever the light,
// and bright through the murk.
engine::GameObject& glowing(engine::GameObject& part);

}  // namespace content
