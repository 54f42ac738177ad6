/*
 * Supplies one shared, constant table in which no name is found.
 */
#include "engine/core/MethodTable.h"

namespace engine {

const MethodTable& MethodTable::empty() {
    static const MethodTable table;
    return table;
}

}  // namespace engine
