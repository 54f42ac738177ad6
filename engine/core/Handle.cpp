#include "engine/core/Handle.h"

namespace engine {

SlotTable::Slot SlotTable::acquire() {
    if (!free_.empty()) {
        uint32_t index = free_.back();
        free_.pop_back();
        // A released slot was bumped to an even generation; live slots are odd.
        return {index, ++generations_[index]};
    }
    generations_.push_back(1);
    return {static_cast<uint32_t>(generations_.size() - 1), 1};
}

void SlotTable::release(uint32_t index) {
    if (index >= generations_.size()) return;
    ++generations_[index];
    free_.push_back(index);
}

SlotTable& SlotTable::objects() {
    static SlotTable table;
    return table;
}

SlotTable& SlotTable::components() {
    static SlotTable table;
    return table;
}

}  // namespace engine
