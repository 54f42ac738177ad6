#pragma once
// Walking the object tree of a placed template, and naming a field of one of
// its parts the way a level file writes it ("fields.Lerp.pointB", or
// "parts.Head.fields.LookAtEnemy.TargetEnemy" for a child), for the checks
// that run once a level is built.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

// Every object of a placed tree, the root first, then depth-first.
template <class Visit>
void eachBelow(engine::GameObject& root, Visit&& visit) {
    std::vector<engine::GameObject*> stack{&root};
    while (!stack.empty()) {
        engine::GameObject* node = stack.back();
        stack.pop_back();
        visit(*node);
        for (engine::Transform* child : node->transform().children()) stack.push_back(&child->gameObject());
    }
}

// Where `field` of `component` on `node` sits in the level file's entry for `root`.
inline std::string fieldPath(const engine::GameObject& root, const engine::GameObject& node,
                             const std::string& component, const std::string& field) {
    std::string path;
    for (const engine::Transform* t = &node.transform(); t && t != &root.transform(); t = t->parent())
        path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return (path.empty() ? "" : "parts." + path + ".") + "fields." + component + "." + field;
}

}  // namespace content
