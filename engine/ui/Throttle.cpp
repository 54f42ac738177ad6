/*
 * Keeps a virtual axis in step with the scroll bar on the same object. Keys change only the bar's
 * value; the listener added on waking passes each change on to the axis, and start sends the first
 * one.
 */
#include "engine/ui/Throttle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

Scrollbar* Throttle::bar() const { return getComponent<Scrollbar>(); }

void Throttle::drive(float value) {
    if (Engine* engine = Engine::currentOrNull()) engine->input().virtualInput().setAxis(axis, 2.0f * value - 1.0f);
}

void Throttle::awake() {
    if (Scrollbar* b = bar()) {
        // The listener captures a handle, not this, so a call after the component is destroyed
        // does nothing.
        Ref<Throttle> self(this);
        listener_ = b->onValueChanged.addListener([self](float v) {
            if (Throttle* t = self.get(); t && t->isActiveAndEnabled()) t->drive(v);
        });
    }
}

void Throttle::start() {
    if (Scrollbar* b = bar()) drive(b->value());
}

void Throttle::onDestroy() {
    if (Scrollbar* b = bar()) b->onValueChanged.removeListener(listener_);
}

void Throttle::update() {
    Scrollbar* b = bar();
    Engine* engine = Engine::currentOrNull();
    if (!b || !engine || !b->interactable) return;
    const Input& in = engine->input();
    const bool up = in.getKey(raiseKey) || in.getKey(Key::PageUp);
    const bool down = in.getKey(lowerKey) || in.getKey(Key::PageDown);
    if (up == down) return;
    if (b->numberOfSteps() >= 2) {
        const bool pressed = up ? (in.getKeyDown(raiseKey) || in.getKeyDown(Key::PageUp))
                                : (in.getKeyDown(lowerKey) || in.getKeyDown(Key::PageDown));
        // Stops lie 1 / (steps - 1) apart: with 5 steps a press moves 0.25, from 0.5 to 0.75.
        // Holding the key does not repeat.
        if (pressed) b->setValue(b->value() + (up ? 1.0f : -1.0f) / static_cast<float>(b->numberOfSteps() - 1));
        return;
    }
    b->setValue(b->value() + (up ? 1.0f : -1.0f) * keySpeed * world().time().deltaTime());
}

}  // namespace engine
