#pragma once
// The tunable fields of a component class, declared once beside its method
// table: name, kind, unit, range and default. Level files set fields by name
// through this table, the level loader checks values against it, and the
// scene dump prints it.
//
//   static const engine::FieldTable& fieldTable() {
//       static const engine::FieldTable table = engine::FieldTable::of<SubmarineMovement>("SubmarineMovement")
//           .field("Speed", &SubmarineMovement::Speed, "N", 0.0, 100000.0)
//           .field("Bino", &SubmarineMovement::Bino);
//       return table;
//   }
//   const engine::FieldTable& fields() const override { return fieldTable(); }
//
// The default of a field is the value a newly made component holds, so it is
// written once, where the member is declared. A member's kind follows from its
// type through FieldTraits; other modules add kinds (colours, widget events)
// by specialising FieldTraits.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;

enum class FieldKind { Bool, Int, Float, Text, Vec3, Color, Object, Component, ObjectList, Call };

std::string_view fieldKindName(FieldKind kind);

// A method to call by name on the first component of `object` that has it.
struct CallTarget {
    GameObject* object = nullptr;
    std::string method;
};

// A value as a level file gives it, after names were resolved to objects.
using FieldValue =
    std::variant<bool, int, float, std::string, glm::vec3, glm::vec4, GameObject*, std::vector<GameObject*>, CallTarget>;

// What the table needs to know of a member type: its kind and how to read and
// write it. `write` returns an empty text on success, else what was wrong.
template <class M, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static FieldValue read(const bool& m) { return m; }
    static std::string write(bool& m, const FieldValue& v);
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static FieldValue read(const int& m) { return m; }
    static std::string write(int& m, const FieldValue& v);
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static FieldValue read(const float& m) { return m; }
    static std::string write(float& m, const FieldValue& v);
};
template <>
struct FieldTraits<double> {
    static constexpr FieldKind kind = FieldKind::Float;
    static FieldValue read(const double& m) { return static_cast<float>(m); }
    static std::string write(double& m, const FieldValue& v);
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static FieldValue read(const std::string& m) { return m; }
    static std::string write(std::string& m, const FieldValue& v);
};
template <>
struct FieldTraits<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static FieldValue read(const glm::vec3& m) { return m; }
    static std::string write(glm::vec3& m, const FieldValue& v);
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static FieldValue read(const Ref<GameObject>& m) { return m.get(); }
    static std::string write(Ref<GameObject>& m, const FieldValue& v);
};
template <>
struct FieldTraits<std::vector<Ref<GameObject>>> {
    static constexpr FieldKind kind = FieldKind::ObjectList;
    static FieldValue read(const std::vector<Ref<GameObject>>& m);
    static std::string write(std::vector<Ref<GameObject>>& m, const FieldValue& v);
};

// The readable name of a C++ type ("engine::Text").
std::string typeName(const std::type_info& type);

// A reference to a component: the level file names the object, the field
// takes the first component of type T on it.
std::string componentRefProblem(const GameObject* object, const std::type_info& type);
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static FieldValue read(const Ref<T>& m);
    static std::string write(Ref<T>& m, const FieldValue& v);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string unit;                // "m", "s", "N"...; empty when none
    std::optional<double> min, max;  // numbers only
    std::string componentType;       // for references to a component: its class
    std::vector<std::string> choices;  // for text: the values allowed, when listed
    bool required = false;             // a placed object must not leave it empty (no object, no text)
    FieldValue defaultValue;
    std::function<std::string(Component&, const FieldValue&)> write;  // unchecked; use set
    std::function<FieldValue(const Component&)> get;

    // "" when `value` lies in range (or is one of the choices), else what is wrong with it.
    std::string rangeProblem(const FieldValue& value) const;
    // Checks the range, then sets the field; "" on success, else what was wrong.
    std::string set(Component& component, const FieldValue& value) const;
};

class FieldTable {
public:
    FieldTable() = default;
    FieldTable(std::string className, const FieldTable* base) : className_(std::move(className)), base_(base) {}

    // Starts the table of class C under the name level files use for it; a
    // class that derives from another component class passes that class's
    // table to keep its fields.
    template <class C>
    static FieldTable of(std::string className, const FieldTable* base = nullptr) {
        return FieldTable(std::move(className), base);
    }

    template <class C, class M>
    FieldTable& field(std::string name, M C::*member, std::string unit = {}, std::optional<double> min = {},
                      std::optional<double> max = {}) {
        using Traits = FieldTraits<M>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Traits::kind;
        info.unit = std::move(unit);
        info.min = min;
        info.max = max;
        if constexpr (Traits::kind == FieldKind::Component) info.componentType = componentTypeOf<M>();
        if constexpr (std::is_default_constructible_v<C>) {
            const C probe;
            info.defaultValue = Traits::read(probe.*member);
        }
        info.get = [member](const Component& c) { return Traits::read(static_cast<const C&>(c).*member); };
        info.write = [member](Component& c, const FieldValue& v) { return Traits::write(static_cast<C&>(c).*member, v); };
        fields_.push_back(std::move(info));
        return *this;
    }

    // The last field added takes only one of these texts.
    FieldTable& oneOf(std::vector<std::string> choices);
    // The last field added must be given: a component cannot work without it.
    FieldTable& required();

    const std::string& className() const { return className_; }
    // Own fields first, then the base class's.
    std::vector<const FieldInfo*> all() const;
    const FieldInfo* find(std::string_view name) const;
    bool empty() const { return fields_.empty() && (!base_ || base_->empty()); }

    static const FieldTable& none();

private:
    template <class R>
    static std::string componentTypeOf() {
        return typeName(typeid(typename R::element_type));
    }

    std::string className_;
    const FieldTable* base_ = nullptr;
    std::vector<FieldInfo> fields_;
};

// The field tables a level file may name, by class name.
class FieldCatalog {
public:
    void add(const FieldTable& table) { tables_[table.className()] = &table; }
    const FieldTable* find(std::string_view className) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, const FieldTable*, std::less<>> tables_;
};

// Whether a value is empty: no object, an empty text or list, a call to nothing.
bool isEmptyFieldValue(const FieldValue& value);

// A value as text for messages and the scene dump: 3, 2.5, true, "text",
// (1, 2, 3), the object's name or "none".
std::string describeFieldValue(const FieldValue& value);

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class T>
FieldValue FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(const Ref<T>& m) {
    T* c = m.get();
    return c ? &c->gameObject() : static_cast<GameObject*>(nullptr);
}
template <class T>
std::string FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::write(Ref<T>& m,
                                                                                          const FieldValue& v) {
    auto* object = std::get_if<GameObject*>(&v);
    if (!object) return "must name an object";
    if (!*object) {
        m.reset();
        return {};
    }
    T* component = (*object)->template getComponent<T>();
    if (!component) return componentRefProblem(*object, typeid(T));
    m = component;
    return {};
}
}  // namespace engine
