#include "content/common/ModelMerge.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

struct Part {
    engine::GameObject* object;
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

// Everything about a part's surface but its colour, which the merged mesh
// carries per vertex. Only the two texture slots the renderer draws with are
// compared; a model's parts carry no others.
bool sameLook(const Part& a, const Part& b) {
    const engine::Material& x = *a.material;
    const engine::Material& y = *b.material;
    if (a.object->layer() != b.object->layer()) return false;
    if (x.blendMode() != y.blendMode() || x.unlit() != y.unlit() || x.receivesFog() != y.receivesFog()) return false;
    for (const char* slot : {engine::Material::kMainTex, engine::Material::kBumpMap})
        if (x.texture(slot) != y.texture(slot) || x.textureOffset(slot) != y.textureOffset(slot) ||
            x.textureScale(slot) != y.textureScale(slot))
            return false;
    return true;
}

// A plain drawn part: a mesh and its renderer and nothing else, so no code
// can be holding on to it for anything but its looks. Blended surfaces stay
// apart, since merging them would fix the order they are drawn in.
bool asPart(engine::GameObject& o, Part& part) {
    if (!o.activeSelf() || !o.compareTag("Untagged") || o.transform().childCount() != 0) return false;
    if (o.components().size() != 2) return false;
    const auto* filter = o.getComponent<engine::MeshFilter>();
    const auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!filter || !renderer || !renderer->enabled()) return false;
    const auto& mesh = filter->sharedMesh();
    if (!mesh || mesh->subMeshCount() != 1 || renderer->sharedMaterials().size() != 1) return false;
    const auto& material = renderer->sharedMaterial();
    if (!material || material->isTransparent()) return false;
    part = {&o, mesh, material};
    return true;
}

}  // namespace

std::vector<engine::GameObject*> ModelMerge::merge(engine::GameObject& root, std::string_view baseName) {
    const std::string base(baseName.empty() ? std::string_view(root.name()) : baseName);
    std::vector<std::vector<Part>> groups;
    for (engine::Transform* child : root.transform().children()) {
        Part part{};
        if (!asPart(child->gameObject(), part)) continue;
        auto group = groups.begin();
        while (group != groups.end() && !sameLook(group->front(), part)) ++group;
        if (group == groups.end())
            groups.push_back({part});
        else
            group->push_back(part);
    }

    std::vector<engine::GameObject*> merged;
    engine::World& world = root.world();
    const glm::mat4 toRoot = root.transform().worldToLocalMatrix();
    for (const std::vector<Part>& group : groups) {
        if (group.size() < 2) continue;
        const std::string name = base + " body " + std::to_string(merged.size() + 1);
        std::vector<engine::CombineInstance> instances;
        for (const Part& p : group) instances.push_back({p.mesh, toRoot * p.object->transform().localToWorldMatrix()});
        std::shared_ptr<engine::Mesh> mesh = engine::MeshCombiner::combine(instances, name);

        // The combiner lays the parts out one after another in the order
        // given; each range takes its part's colour, clamped as the shader
        // clamps a material's colour. Coplanar faces (a stripe on a hull)
        // keep the winner they had, as the triangles keep the parts' order.
        std::vector<glm::vec4> colours = mesh->colors();
        colours.resize(mesh->vertexCount(), glm::vec4(1.0f));
        size_t at = 0;
        for (const Part& p : group) {
            const glm::vec4 tint = glm::clamp(p.material->color().toVec4(), 0.0f, 1.0f);
            for (size_t i = 0; i < p.mesh->vertexCount(); ++i, ++at) colours[at] *= tint;
        }
        mesh->setVertices(mesh->positions(), mesh->normals(), mesh->uvs(), std::move(colours));

        auto material = group.front().material->clone();
        material->setName(name);
        material->setColor(engine::Color::white());

        engine::GameObject& body = world.createObject(name, &root.transform());
        body.setLayer(group.front().object->layer());
        body.addComponent<engine::MeshFilter>(std::move(mesh));
        body.addComponent<engine::MeshRenderer>(std::move(material));
        for (const Part& p : group) {
            p.object->setActive(false);
            world.destroy(*p.object);
        }
        merged.push_back(&body);
    }
    return merged;
}

}  // namespace content
