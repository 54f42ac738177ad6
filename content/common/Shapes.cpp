/*
 * Turns a mesh and a look into a child object with a filter and a renderer. The colour overload
 * makes a material named after the part and hands over to the material overload, which does the
 * building.
 */
#include "content/common/Shapes.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::GameObject& shape(engine::World& world, const std::string& name, engine::Transform& parent,
                          std::shared_ptr<engine::Mesh> mesh, engine::Color color, glm::vec3 localPosition,
                          glm::vec3 localEuler) {
    return shape(world, name, parent, std::move(mesh), std::make_shared<engine::Material>(name, color), localPosition,
                 localEuler);
}

engine::GameObject& shape(engine::World& world, const std::string& name, engine::Transform& parent,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                          glm::vec3 localPosition, glm::vec3 localEuler) {
    engine::GameObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition(localPosition);
    o.transform().setLocalEulerAngles(localEuler);
    o.addComponent<engine::MeshFilter>(std::move(mesh));
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

// The switch is made on the shared material, so other parts wearing the same one glow too. Give a
// glowing part its own, as the colour overload of shape() does.
engine::GameObject& glowing(engine::GameObject& part) {
    auto* material = part.getComponent<engine::MeshRenderer>()->sharedMaterial().get();
    material->setUnlit(true);
    material->setReceivesFog(false);
    return part;
}

}  // namespace content
