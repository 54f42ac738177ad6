#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() noexcept {
    // A routine that throws ends there; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::error("A routine ended with an unknown exception");
    }
}

}  // namespace engine
