#pragma once
// Colours as declared fields: a level file gives three or four numbers.

#include "engine/core/FieldTable.h"
#include "engine/render/Color.h"

namespace engine {

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static FieldValue read(const Color& m) { return m.toVec4(); }
    static std::string write(Color& m, const FieldValue& v) {
        auto* c = std::get_if<glm::vec4>(&v);
        if (!c) return "must be a colour";
        m = Color(c->r, c->g, c->b, c->a);
        return {};
    }
};

}  // namespace engine
