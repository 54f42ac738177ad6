/*
 * Maps an Arg's variant index to a word, so the cases must follow the variant's order.
 */
#include "engine/core/Arg.h"

namespace engine {

std::string_view argKindName(const Arg& arg) {
    switch (arg.index()) {
    case 0: return "nothing";
    case 1: return "bool";
    case 2: return "int";
    case 3: return "float";
    case 4: return "string";
    case 5: return "object";
    }
    return "?";
}

}  // namespace engine
