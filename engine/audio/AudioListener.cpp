/*
 * Keeps the enabled listeners in one shared list, in the order they were enabled, so that walking
 * it from the back finds the newest one still active.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

namespace {

// Weak references, so a listener freed with its engine reads as gone.
std::vector<Ref<AudioListener>>& enabledListeners() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}

}  // namespace

void AudioListener::onEnable() { enabledListeners().emplace_back(this); }

void AudioListener::onDisable() {
    auto& list = enabledListeners();
    Ref<AudioListener> self(this);
    // Dead references go in the same pass, since a listener freed without being disabled never
    // takes itself out.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<AudioListener>& r) { return !r || r == self; }),
               list.end());
}

AudioListener* AudioListener::active() {
    auto& list = enabledListeners();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
