/*
 * Builds the text by appending to one string passed down by reference. describeScene starts at the
 * parentless objects, describeObject writes an object's line, its components and then its children
 * one level deeper, and describeField adds a line per declared field.
 */
#include "engine/runtime/SceneDescription.h"

#include <cstdio>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::string vec(const glm::vec3& v) {
    // Room for three floats: %g writes at most 12 characters each, as in -3.40282e+38, so 42 in
    // all with the brackets and commas.
    char buffer[96];
    auto clean = [](float f) { return f == 0.0f ? 0.0 : static_cast<double>(f); };  // no "-0"
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", clean(v.x), clean(v.y), clean(v.z));
    return buffer;
}

std::string number(double n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", n);
    return buffer;
}

void describeField(const FieldInfo& f, const Component& c, const std::string& indent, std::string& out) {
    out += indent + f.name + " = " + describeFieldValue(f.get(c)) + "  [" + std::string(fieldKindName(f.kind));
    if (!f.componentType.empty()) out += " with " + f.componentType;
    if (!f.unit.empty()) out += ", " + f.unit;
    // A missing bound leaves its side blank: a minimum of 0 alone gives "0 to ".
    if (f.min || f.max) out += ", " + (f.min ? number(*f.min) : "") + " to " + (f.max ? number(*f.max) : "");
    if (!f.choices.empty()) {
        out += ", one of";
        for (const auto& choice : f.choices) out += " " + choice;
    }
    if (f.kind != FieldKind::Call) out += ", default " + describeFieldValue(f.defaultValue);
    out += "]\n";
}

void describeObject(const GameObject& o, int depth, std::string& out) {
    // Objects on their way out (parts a model folded into one mesh) are
    // already gone as far as the scene is concerned.
    if (o.isDestroying()) return;
    // Two spaces per level: at depth 2 the object starts after 4, its components' plus signs after
    // 6 and its fields after 10.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const Transform& t = o.transform();
    // A layer without a name is shown by its number.
    std::string layer(Layers::layerToName(o.layer()));
    out += indent + o.name() + "  [tag " + o.tag() + ", layer " + (layer.empty() ? std::to_string(o.layer()) : layer) +
           (o.activeSelf() ? ", active" : ", inactive") + "] at " + vec(t.localPosition()) + " rotated " +
           vec(t.localEulerAngles());
    if (t.localScale() != glm::vec3(1.0f)) out += " scaled " + vec(t.localScale());
    out += "\n";
    for (const auto& c : o.components()) {
        out += indent + "  + " + c->className() + (c->enabled() ? "" : " (disabled)") + "\n";
        for (const FieldInfo* f : c->fields().all()) describeField(*f, *c, indent + "      ", out);
    }
    for (const Transform* child : t.children()) describeObject(child->gameObject(), depth + 1, out);
}

}  // namespace

std::string describeScene(const World& world) {
    std::string out;
    // Only roots start a walk, since children are reached through their parent and would otherwise
    // appear twice.
    for (const GameObject* o : world.allObjects())
        if (!o->transform().parent()) describeObject(*o, 0, out);
    return out;
}

}  // namespace engine
