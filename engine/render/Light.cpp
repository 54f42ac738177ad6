#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

ComponentRegistry<Light>& Light::registry() {
    static ComponentRegistry<Light> r;
    return r;
}

void Light::onEnable() { registry().add(this); }
void Light::onDisable() { registry().remove(this); }

Light* Light::brightest() {
    Light* best = nullptr;
    for (Light* l : registry().items()) {
        if (!l->isActiveAndEnabled()) continue;
        if (!best || l->intensity > best->intensity ||
            (l->intensity == best->intensity && l->gameObject().creationSerial() < best->gameObject().creationSerial()))
            best = l;
    }
    return best;
}

}  // namespace engine
