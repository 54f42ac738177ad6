/*
 * Lists Fire in the method table under the name that start passes to invoke; when the delay has
 * run, Fire sends the configured message.
 */
#include "content/common/CallAfterDelay.h"

#include "engine/core/GameObject.h"

namespace content {

const engine::MethodTable& CallAfterDelay::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<CallAfterDelay>().method("Fire", &CallAfterDelay::Fire);
    return table;
}

void CallAfterDelay::start() { invoke("Fire", delay); }

void CallAfterDelay::Fire() { gameObject().sendMessage(method); }

}  // namespace content
