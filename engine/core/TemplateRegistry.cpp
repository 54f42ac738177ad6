#include "engine/core/TemplateRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void TemplateRegistry::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool TemplateRegistry::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> TemplateRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, builder] : builders_) all.push_back(name);
    return all;
}

GameObject* TemplateRegistry::instantiate(World& world, std::string_view name, const glm::vec3& position,
                                          const glm::quat& rotation, Transform* parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::error("No template named '" + std::string(name) + "' to instantiate");
        return nullptr;
    }
    auto scope = world.construct();
    GameObject& root = world.createObject(std::string(name) + "(Clone)");
    it->second(root);
    root.transform().setPositionAndRotation(position, rotation);
    if (parent) root.transform().setParent(parent, true);
    return &root;
}

}  // namespace engine
