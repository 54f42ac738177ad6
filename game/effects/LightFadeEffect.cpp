/*
 * Dims a light in frame-sized steps while muting the sound beside it. start() stores the light's
 * intensity, which sets the rate for update(), and hasLight_ ends the fade once the light is dark
 * or gone. The sound is handled before that check, so it still follows the switch afterwards.
 */
#include "game/effects/LightFadeEffect.h"

#include "engine/core/FieldTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/services/SoundManager.h"

void LightFadeEffect::start() {
    if (auto* light = getComponent<engine::Light>()) {
        startIntensity_ = light->intensity;
        hasLight_ = true;
    } else {
        engine::Log::debug("No light object found on " + gameObject().name());
    }
}

void LightFadeEffect::update() {
    // An effect without a sound of its own simply has nothing to mute.
    if (auto* sound = getComponent<engine::AudioSource>()) sound->setMute(!SoundManager::isSoundOn());
    if (!hasLight_) return;
    auto* light = getComponent<engine::Light>();
    if (!light) {
        hasLight_ = false;
        return;
    }
    // With a starting intensity of 3 and a life of 0.2 s, a 0.02 s frame takes off 0.3.
    light->intensity -= startIntensity_ * world().time().deltaTime() / life;
    if (light->intensity <= 0.0f) {
        light->intensity = 0.0f;
        if (killAfterLife) world().destroy(*light);
        hasLight_ = false;
    }
}

const engine::FieldTable& LightFadeEffect::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<LightFadeEffect>("LightFadeEffect")
        .field("life", &LightFadeEffect::life, "s", 0.001, 60)
        .field("killAfterLife", &LightFadeEffect::killAfterLife);
    return table;
}
