/*
 * Keeps texture settings in one slot per property name: setters create a missing slot, while
 * getters leave the map unchanged and fall back to defaults.
 */
#include "engine/render/Material.h"

namespace engine {

const Material::Slot* Material::slot(std::string_view property) const {
    auto it = slots_.find(property);
    return it == slots_.end() ? nullptr : &it->second;
}

Material::Slot& Material::slot(std::string_view property) {
    auto it = slots_.find(property);
    // The key is an owned copy, so the caller's view need not outlive the call.
    if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
    return it->second;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    const Slot* s = slot(property);
    // Also null when the slot exists only because an offset or scale was set.
    return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    slot(property).texture = std::move(texture);
}

glm::vec2 Material::textureOffset(std::string_view property) const {
    const Slot* s = slot(property);
    return s ? s->offset : glm::vec2(0.0f);
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) { slot(property).offset = offset; }

glm::vec2 Material::textureScale(std::string_view property) const {
    const Slot* s = slot(property);
    // Matches a new Slot's scale, so setting only an offset still reads (1, 1) here.
    return s ? s->scale : glm::vec2(1.0f);
}

void Material::setTextureScale(std::string_view property, glm::vec2 scale) { slot(property).scale = scale; }

}  // namespace engine
