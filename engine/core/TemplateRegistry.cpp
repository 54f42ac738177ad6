/*
 * Turns a registered name into an object tree in a World. The instantiate variants differ only in
 * the placing callback they hand to build, which creates the root, runs the builder on it and then
 * places it. Because placing comes last, it overrides the pose the builder gave the root.
 */
#include "engine/core/TemplateRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void TemplateRegistry::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool TemplateRegistry::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Sorted by name, since the map is ordered.
std::vector<std::string> TemplateRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, builder] : builders_) all.push_back(name);
    return all;
}

GameObject* TemplateRegistry::build(World& world, std::string_view name,
                                    const std::function<void(GameObject&)>& place) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::error("No template named '" + std::string(name) + "' to instantiate");
        return nullptr;
    }
    // The tree wakes when the scope ends, once it is built and placed.
    auto scope = world.construct();
    GameObject& root = world.createObject(std::string(name) + "(Clone)");
    it->second(root);
    place(root);
    return &root;
}

GameObject* TemplateRegistry::instantiate(World& world, std::string_view name, const glm::vec3& position,
                                          const glm::quat& rotation, Transform* parent) const {
    return build(world, name, [&](GameObject& root) {
        // Pose first, parent second: setParent with true works out local values that keep the
        // world pose just set. If setParent refuses the parent, the clone stays a root at that
        // pose.
        root.transform().setPositionAndRotation(position, rotation);
        if (parent) root.transform().setParent(parent, true);
    });
}

GameObject* TemplateRegistry::instantiateAt(World& world, std::string_view name, const glm::vec3& position) const {
    return build(world, name, [&](GameObject& root) { root.transform().setPosition(position); });
}

GameObject* TemplateRegistry::instantiateAsBuilt(World& world, std::string_view name) const {
    return build(world, name, [](GameObject&) {});
}

}  // namespace engine
