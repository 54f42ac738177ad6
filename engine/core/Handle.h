#pragma once
// Weak references to game objects and components: a slot index plus a
// generation, resolved through a process-wide slot table. A reference to
// something that has been destroyed reads as absent, also across engines and
// scene loads, because a slot's generation only ever grows.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Generation table for one kind of thing (objects or components).
class SlotTable {
public:
    struct Slot {
        uint32_t index;
        uint32_t generation;
    };

    Slot acquire();
    void release(uint32_t index);
    bool alive(uint32_t index, uint32_t generation) const {
        return index < generations_.size() && generations_[index] == generation;
    }
    size_t liveCount() const { return generations_.size() - free_.size(); }

    static SlotTable& objects();
    static SlotTable& components();

private:
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_;
};

// Ref<GameObject> or Ref<SomeComponent>. Cheap to copy (16 bytes); get() is
// one bounds check and one compare.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* item) {
        if (item) {
            ptr_ = item;
            index_ = item->slotIndex();
            generation_ = item->slotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return table().alive(index_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    // Two references are equal when they name the same slot and generation,
    // whether or not it still lives.
    bool operator==(const Ref& other) const {
        return index_ == other.index_ && generation_ == other.generation_;
    }
    bool operator==(const T* item) const { return get() == item; }

private:
    static SlotTable& table() {
        // Anything but a game object is a component; is_same works on
        // incomplete types where is_base_of would not.
        if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
            return SlotTable::objects();
        } else {
            return SlotTable::components();
        }
    }

    T* ptr_ = nullptr;
    uint32_t index_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

}  // namespace engine
