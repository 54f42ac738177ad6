#pragma once
// What GameObject::getComponent<T> asks of each component: "are you a T, or
// derived from one, and where is your T part?". Each class asked for and each
// component class gets a small dense id the first time it is seen; a
// component keeps its class's id, and a table keeps the answer for each pair.
// So dynamic_cast runs once per pair of classes in the program's life and
// every later lookup is a few array reads. Main thread only, like the world.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentTypes {
public:
    // The component as a T (a class derived from Component, or any other
    // polymorphic class it also derives from), or null when it is not one.
    // Defined in Component.h, which needs this class before Component is
    // complete.
    template <class T>
    static T* cast(const Component& component);

    // Component classes met so far; each has its own id.
    static std::size_t classCount();

private:
    // A table entry: how far the T part lies from the Component part, in
    // bytes, or one of these. The offset is fixed for a most-derived class,
    // virtual bases included, which is why the pair decides it.
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNotA = INT32_MIN + 1;

    static uint32_t newTarget();
    // The id of a component's class the first time the component is asked.
    static uint32_t registerClass(const Component& component);

    // rows_[target][class]; a row grows as classes are met.
    inline static std::vector<std::vector<int32_t>> rows_;
};

}  // namespace engine
