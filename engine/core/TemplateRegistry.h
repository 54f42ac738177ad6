#pragma once
// Templates: named factories that build an object tree (a ship, a shell, a
// page). Instantiating one names the root "<name>(Clone)", which the game's
// rules rely on, and wakes the tree only once it is complete and placed.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;
class World;

class TemplateRegistry {
public:
    // Fills `root` (already named and in the world) with children and components.
    using Builder = std::function<void(GameObject& root)>;

    // Replaces any template of the same name.
    void add(std::string name, Builder builder);
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;

    // The new root at the given world pose, under `parent` when given (keeping
    // that world pose). An unknown name logs an error and returns null.
    GameObject* instantiate(World& world, std::string_view name, const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) const;
    // The new root at a world position, keeping the rotation its builder gave
    // it: the template's own rotation, as for a copy dropped from above.
    GameObject* instantiateAt(World& world, std::string_view name, const glm::vec3& position) const;
    // The new root where its builder put it: the template's own pose.
    GameObject* instantiateAsBuilt(World& world, std::string_view name) const;

private:
    GameObject* build(World& world, std::string_view name, const std::function<void(GameObject&)>& place) const;

    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
