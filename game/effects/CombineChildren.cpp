#include "game/effects/CombineChildren.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

void collect(engine::Transform& node, std::vector<engine::GameObject*>& out) {
    out.push_back(&node.gameObject());
    for (engine::Transform* child : node.children()) collect(*child, out);
}

}  // namespace

void CombineChildren::start() {
    if (doneBatching) return;
    const glm::mat4 worldToLocal = transform().worldToLocalMatrix();
    std::vector<engine::GameObject*> group;
    collect(transform(), group);

    // One group per material name, in the order the names are first met, each
    // drawn with the first material that carries the name.
    std::vector<std::string> order;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    for (engine::GameObject* o : group) {
        auto* r = o->getComponent<engine::MeshRenderer>();
        if (!r || !r->isActiveAndEnabled()) continue;
        for (const auto& m : r->sharedMaterials()) {
            if (!m || materials.count(m->name())) continue;
            materials.emplace(m->name(), m);
            order.push_back(m->name());
        }
    }
    std::map<std::string, std::vector<engine::CombineInstance>> parts;
    for (engine::GameObject* o : group) {
        auto* filter = o->getComponent<engine::MeshFilter>();
        auto* r = o->getComponent<engine::MeshRenderer>();
        if (!filter || !filter->sharedMesh() || !r || r->sharedMaterials().size() != 1 || !r->sharedMaterials()[0])
            continue;
        const std::string& name = r->sharedMaterials()[0]->name();
        if (!materials.count(name)) continue;  // an inactive renderer's own material
        parts[name].push_back({filter->sharedMesh(), worldToLocal * o->transform().localToWorldMatrix()});
        r->setEnabled(false);  // gone from this very frame
        world().destroy(*r);
    }
    // Every name met gets its child, even one that only a several-material
    // prop wore: its mesh is empty and costs no draw.
    for (const std::string& name : order) {
        engine::GameObject& merged = world().createObject(kCombinedName, &transform());
        merged.setLayer(gameObject().layer());
        merged.addComponent<engine::MeshFilter>(engine::MeshCombiner::combine(parts[name], name));
        merged.addComponent<engine::MeshRenderer>(materials[name]);
    }
    doneBatching = true;
}
