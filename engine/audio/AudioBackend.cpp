/*
 * Gives each stop reason a fixed lower-case word; a value outside the enum falls through the
 * switch to "unknown".
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

std::string_view stopReasonName(StopReason reason) {
    switch (reason) {
        case StopReason::Requested: return "requested";
        case StopReason::Restarted: return "restarted";
        case StopReason::Ended: return "ended";
        case StopReason::Disabled: return "disabled";
    }
    return "unknown";
}

}  // namespace engine
