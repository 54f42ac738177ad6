#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials:
// material i for sub-mesh i. Cameras draw it when its object's layer is in
// their culling mask and the object is active.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { materials_.push_back(std::move(material)); }

    // The first material, shared with every renderer that uses it.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use, so a
    // change (a colour, a scrolling texture offset) touches this object only.
    // Null when the renderer has no material.
    std::shared_ptr<Material> material();

    // World-space box around the drawn mesh; empty without a mesh.
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;

    static const ComponentRegistry<MeshRenderer>& enabledRenderers() { return registry(); }

private:
    static ComponentRegistry<MeshRenderer>& registry();

    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
};

}  // namespace engine
