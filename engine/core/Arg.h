#pragma once
// The one argument that a call by name may carry: a delayed call, a message,
// a routine started by name or a tween callback. Conversions between the
// number kinds follow what a caller expects (a tween's float value reaches an
// int method rounded to the nearest whole number).

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Handle.h"

namespace engine {

using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

std::string_view argKindName(const Arg& arg);

template <class A>
struct ArgConvert;

template <>
struct ArgConvert<float> {
    static std::optional<float> from(const Arg& a) {
        if (auto* f = std::get_if<float>(&a)) return *f;
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        return std::nullopt;
    }
};
template <>
struct ArgConvert<double> {
    static std::optional<double> from(const Arg& a) {
        if (auto f = ArgConvert<float>::from(a)) return *f;
        return std::nullopt;
    }
};
template <>
struct ArgConvert<int> {
    static std::optional<int> from(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return *i;
        if (auto* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
        return std::nullopt;
    }
};
template <>
struct ArgConvert<bool> {
    static std::optional<bool> from(const Arg& a) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        return std::nullopt;
    }
};
template <>
struct ArgConvert<std::string> {
    static std::optional<std::string> from(const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::nullopt;
    }
};
template <>
struct ArgConvert<std::string_view> {
    // The view points into the Arg, which outlives the call.
    static std::optional<std::string_view> from(const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) return std::string_view(*s);
        return std::nullopt;
    }
};
template <>
struct ArgConvert<Ref<GameObject>> {
    static std::optional<Ref<GameObject>> from(const Arg& a) {
        if (auto* r = std::get_if<Ref<GameObject>>(&a)) return *r;
        if (std::holds_alternative<std::monostate>(a)) return Ref<GameObject>();
        return std::nullopt;
    }
};
template <>
struct ArgConvert<GameObject*> {
    static std::optional<GameObject*> from(const Arg& a) {
        if (auto r = ArgConvert<Ref<GameObject>>::from(a)) return r->get();
        return std::nullopt;
    }
};

// What a method parameter of type P (by value or const reference) accepts.
template <class P>
using ArgParam = std::remove_cvref_t<P>;

}  // namespace engine
