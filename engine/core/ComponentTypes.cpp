#include "engine/core/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

namespace {
std::unordered_map<std::type_index, uint32_t>& classIds() {
    static std::unordered_map<std::type_index, uint32_t> ids;
    return ids;
}
}  // namespace

std::size_t ComponentTypes::classCount() { return classIds().size(); }

uint32_t ComponentTypes::newTarget() {
    rows_.emplace_back();
    return static_cast<uint32_t>(rows_.size() - 1);
}

uint32_t ComponentTypes::registerClass(const Component& component) {
    // typeid names the most-derived class; a component is only found through
    // its object once it is fully built and attached.
    auto [it, added] = classIds().try_emplace(std::type_index(typeid(component)),
                                              static_cast<uint32_t>(classIds().size()));
    component.classId_ = it->second;
    return it->second;
}

}  // namespace engine
