/*
 * Checks values from level files, writes them into component members and turns them back into
 * text. `FieldInfo::set` is the checked way in: it tests range or choices, then calls the stored
 * `write`, which ends in the `FieldTraits` of the member's type. Problems travel back as text, and
 * an empty text means success. Tables chain to a base class's table, with own fields taking
 * precedence, and the catalogue finds a table by class name.
 */
#include "engine/core/FieldTable.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

// There is no default case, so compilers that warn about unhandled enumerators can point here when
// a kind is added.
std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "whole number";
        case FieldKind::Float: return "number";
        case FieldKind::Text: return "text";
        case FieldKind::Vec3: return "list of 3 numbers";
        case FieldKind::Color: return "colour (3 or 4 numbers from 0 to 1)";
        case FieldKind::Object: return "object name";
        case FieldKind::Component: return "object name";
        case FieldKind::ObjectList: return "list of object names";
        case FieldKind::Call: return "call (target object and method)";
    }
    return "value";
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// `object` must not be null; the `Ref<T>` writer deals with a null object before it calls this.
std::string componentRefProblem(const GameObject* object, const std::type_info& type) {
    return "object '" + object->name() + "' has no " + typeName(type);
}

namespace {
// Matches the exact alternative held and converts nothing, so each writer decides which other
// types it accepts.
template <class T>
const T* as(const FieldValue& v) {
    return std::get_if<T>(&v);
}
}  // namespace

std::string FieldTraits<bool>::write(bool& m, const FieldValue& v) {
    if (auto* b = as<bool>(v)) {
        m = *b;
        return {};
    }
    return "must be true or false";
}

// A float is refused even when it is whole, such as 3.0.
std::string FieldTraits<int>::write(int& m, const FieldValue& v) {
    if (auto* i = as<int>(v)) {
        m = *i;
        return {};
    }
    return "must be a whole number";
}

std::string FieldTraits<float>::write(float& m, const FieldValue& v) {
    if (auto* f = as<float>(v)) {
        m = *f;
        return {};
    }
    // Whole numbers are accepted for float fields, so a level may say 3 for 3.0. Above 16777216 a
    // float can't hold every integer: 16777217 becomes 16777216.
    if (auto* i = as<int>(v)) {
        m = static_cast<float>(*i);
        return {};
    }
    return "must be a number";
}

// Goes through the float writer to share its rules, so a double field receives only float
// precision. The member is left alone on failure.
std::string FieldTraits<double>::write(double& m, const FieldValue& v) {
    float f = 0.0f;
    std::string problem = FieldTraits<float>::write(f, v);
    if (problem.empty()) m = f;
    return problem;
}

std::string FieldTraits<std::string>::write(std::string& m, const FieldValue& v) {
    if (auto* s = as<std::string>(v)) {
        m = *s;
        return {};
    }
    return "must be text";
}

std::string FieldTraits<glm::vec3>::write(glm::vec3& m, const FieldValue& v) {
    if (auto* p = as<glm::vec3>(v)) {
        m = *p;
        return {};
    }
    return "must be a list of 3 numbers";
}

// A null pointer is accepted and empties the reference; only another type of value is an error.
std::string FieldTraits<Ref<GameObject>>::write(Ref<GameObject>& m, const FieldValue& v) {
    if (auto* o = as<GameObject*>(v)) {
        m = *o;
        return {};
    }
    return "must name an object";
}

// Keeps one entry per reference, null ones included, so positions match the member's slots.
FieldValue FieldTraits<std::vector<Ref<GameObject>>>::read(const std::vector<Ref<GameObject>>& m) {
    std::vector<GameObject*> out;
    out.reserve(m.size());
    for (const auto& r : m) out.push_back(r.get());
    return out;
}

std::string FieldTraits<std::vector<Ref<GameObject>>>::write(std::vector<Ref<GameObject>>& m, const FieldValue& v) {
    auto* list = as<std::vector<GameObject*>>(v);
    if (!list) return "must be a list of object names";
    // A list keeps at least the length the component was made with, as some
    // components index fixed slots of it.
    size_t size = std::max(m.size(), list->size());
    // Clears every slot before filling. With 4 slots and 2 names, slots 0 and 1 are set and 2 and
    // 3 end up empty; 6 names would grow the list to 6. The length compared is the current one, so
    // a later write of 2 names keeps it at 6.
    m.assign(size, Ref<GameObject>());
    for (size_t i = 0; i < list->size(); ++i) m[i] = (*list)[i];
    return {};
}

// Only text, int and float values are tested here. Other types pass and are left to the writer's
// type check.
std::string FieldInfo::rangeProblem(const FieldValue& value) const {
    double n = 0.0;
    if (auto* text = as<std::string>(value)) {
        if (choices.empty() || std::find(choices.begin(), choices.end(), *text) != choices.end()) return {};
        std::string list;
        for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
        return "must be one of " + list;
    } else if (auto* i = as<int>(value)) {
        n = *i;
    } else if (auto* f = as<float>(value)) {
        // NaN compares false against both bounds and would otherwise pass the range test below.
        if (!std::isfinite(*f)) return "must be a finite number";
        n = *f;
    } else {
        return {};
    }
    // Both bounds are inclusive, and either may be absent.
    if ((min && n < *min) || (max && n > *max)) {
        char buffer[160];
        // An absent bound prints as infinity: -5 with a minimum of 0 and no maximum reads "is -5,
        // it must lie between 0 and inf".
        std::snprintf(buffer, sizeof buffer, "is %g, it must lie between %g and %g", n, min ? *min : -HUGE_VAL,
                      max ? *max : HUGE_VAL);
        return buffer;
    }
    return {};
}

// `component` must be of the class the table was built for, since the stored writer uses an
// unchecked `static_cast`. A value out of range never reaches the writer, so the member keeps its
// old value.
std::string FieldInfo::set(Component& component, const FieldValue& value) const {
    std::string problem = rangeProblem(value);
    return problem.empty() ? write(component, value) : problem;
}

// The pointers lead into the tables' own vectors, so adding a field to a table afterwards can
// leave them dangling.
std::vector<const FieldInfo*> FieldTable::all() const {
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& f : fields_) out.push_back(&f);
    if (base_)
        for (const FieldInfo* f : base_->all()) {
            // A field redeclared in the derived class hides the base's. With own Speed and base
            // Speed and Mass, the result is own Speed, then Mass.
            bool shadowed = false;
            for (const FieldInfo& own : fields_) shadowed = shadowed || own.name == f->name;
            if (!shadowed) out.push_back(f);
        }
    return out;
}

const FieldInfo* FieldTable::find(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return base_ ? base_->find(name) : nullptr;
}

// Applies to the field added last, so it must directly follow its `field` call. On a table without
// fields it does nothing.
FieldTable& FieldTable::oneOf(std::vector<std::string> choices) {
    if (!fields_.empty()) fields_.back().choices = std::move(choices);
    return *this;
}

// Only sets a flag; `set` doesn't consult it.
FieldTable& FieldTable::required() {
    if (!fields_.empty()) fields_.back().required = true;
    return *this;
}

// Numbers and booleans count as given, even 0 and false. A list is empty when it has no entries or
// only null ones, as `all_of` is true for an empty range.
bool isEmptyFieldValue(const FieldValue& value) {
    if (auto* o = std::get_if<GameObject*>(&value)) return *o == nullptr;
    if (auto* t = std::get_if<std::string>(&value)) return t->empty();
    if (auto* l = std::get_if<std::vector<GameObject*>>(&value))
        return std::all_of(l->begin(), l->end(), [](GameObject* o) { return o == nullptr; });
    return false;
}

// One shared table, built on first use and kept for the program's life, so references to it stay
// valid.
const FieldTable& FieldTable::none() {
    static const FieldTable table;
    return table;
}

// The map's transparent comparator lets a `string_view` be looked up without building a string.
const FieldTable* FieldCatalog::find(std::string_view className) const {
    auto it = tables_.find(className);
    return it == tables_.end() ? nullptr : it->second;
}

// Names come out in sorted order, as the map keeps them.
std::vector<std::string> FieldCatalog::names() const {
    std::vector<std::string> out;
    for (const auto& [name, table] : tables_) out.push_back(name);
    return out;
}

std::string describeFieldValue(const FieldValue& value) {
    // Scratch space for the number formats. Each overload returns a `std::string` copy, so nothing
    // points into it after return.
    char buffer[128];
    struct Visitor {
        char* buffer;
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // `%g` keeps six significant digits and drops trailing zeros: 0.1234567 gives
            // 0.123457, and 3.0 gives 3.
            std::snprintf(buffer, 128, "%g", static_cast<double>(f));
            return buffer;
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const glm::vec3& v) const {
            std::snprintf(buffer, 128, "(%g, %g, %g)", v.x, v.y, v.z);
            return buffer;
        }
        std::string operator()(const glm::vec4& v) const {
            std::snprintf(buffer, 128, "(%g, %g, %g, %g)", v.x, v.y, v.z, v.w);
            return buffer;
        }
        std::string operator()(GameObject* o) const { return o ? "'" + o->name() + "'" : "none"; }
        std::string operator()(const std::vector<GameObject*>& list) const {
            std::string out = "[";
            // Reuses the single-object overload, so a list with a null second entry reads ['Door',
            // none].
            for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + (*this)(list[i]);
            return out + "]";
        }
        std::string operator()(const CallTarget& c) const {
            return (c.object ? "'" + c.object->name() + "'" : std::string("none")) + "." + c.method;
        }
    };
    return std::visit(Visitor{buffer}, value);
}

}  // namespace engine
