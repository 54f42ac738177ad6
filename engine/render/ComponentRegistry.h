#pragma once
// The enabled components of one kind (cameras, renderers, lights), kept by the
// components themselves from onEnable to onDisable so that the renderer walks
// only what can draw, never the whole world. Order is not kept: removal moves
// the last entry into the hole.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
public:
    void add(T* item) {
        if (index_.count(item)) return;
        index_[item] = items_.size();
        items_.push_back(item);
    }
    void remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) return;
        const size_t hole = it->second;
        index_.erase(it);
        T* last = items_.back();
        items_.pop_back();
        if (last != item) {
            items_[hole] = last;
            index_[last] = hole;
        }
    }
    bool contains(const T* item) const { return index_.count(const_cast<T*>(item)) != 0; }
    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    std::unordered_map<T*, size_t> index_;
};

}  // namespace engine
