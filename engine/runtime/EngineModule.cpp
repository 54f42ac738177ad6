/*
 * Removes a module from its engine on destruction, or does nothing when unattached.
 */
#include "engine/runtime/EngineModule.h"

#include "engine/runtime/Engine.h"

namespace engine {

EngineModule::~EngineModule() { detachFromEngine(); }

void EngineModule::detachFromEngine() {
    if (engine_) engine_->removeModule(*this);
}

}  // namespace engine
