/*
 * Turns calls on a source into voices of the current engine's AudioSystem, which is looked up on
 * each call and may be absent. The source remembers only the voice play() started; its one-shots
 * are reached through stopAll and setPaused, which match voices by source. The audio system reads
 * the settings again each frame, so a setter also changes voices already sounding, and it zeroes
 * mainVoice_ itself when that voice ends.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// NaN reads as the low end, so a bad value silences rather than blasts.
float clampOrLow(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

}  // namespace

AudioSystem* AudioSource::systemOrWarn(const std::string& what) {
    AudioSystem* system = Engine::currentModule<AudioSystem>();
    if (!system && !warnedNoSystem_) {
        // Nothing resets this flag, so a source played every frame warns once, while each call
        // still returns null.
        warnedNoSystem_ = true;
        Log::warning("AudioSource on '" + gameObject().name() + "' cannot " + what + ": no audio system is running");
    }
    return system;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Only the main voice is cut; one-shots hold their own clip and play on.
    if (mainVoice_ != 0)
        if (AudioSystem* system = Engine::currentModule<AudioSystem>())
            system->stop(mainVoice_, StopReason::Requested, world().time());
    mainVoice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_) {
        Log::warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on '" + gameObject().name() + "' cannot play '" + clip_->name() +
                     "': the source is disabled or its object inactive");
        return;
    }
    AudioSystem* system = systemOrWarn("play '" + clip_->name() + "'");
    if (!system) return;
    // Must come before start() replaces the id, or the old voice would go on sounding beneath the
    // new one.
    if (mainVoice_ != 0) system->stop(mainVoice_, StopReason::Restarted, world().time());
    mainVoice_ = system->start(*this, clip_, 1.0f, false);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::warning("AudioSource on '" + gameObject().name() + "' was given no clip to play once");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on '" + gameObject().name() + "' cannot play '" + clip->name() +
                     "': the source is disabled or its object inactive");
        return;
    }
    AudioSystem* system = systemOrWarn("play '" + clip->name() + "'");
    if (!system) return;
    // A NaN or negative scale gives a silent voice that still runs its length and counts as
    // playing. There is no upper limit: a scale of 2 on a source at volume 0.5 plays at 1.
    system->start(*this, std::move(clip), std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f), true);
}

void AudioSource::stop() {
    if (AudioSystem* system = Engine::currentModule<AudioSystem>()) system->stopAll(*this, StopReason::Requested, world().time());
    mainVoice_ = 0;
}

void AudioSource::pause() {
    // Covers one-shots too. The position is brought up to this moment first, so the time since the
    // last frame counts as played.
    if (AudioSystem* system = Engine::currentModule<AudioSystem>()) system->setPaused(*this, true, world().time().unscaledTime());
}

void AudioSource::unPause() {
    if (AudioSystem* system = Engine::currentModule<AudioSystem>()) system->setPaused(*this, false, world().time().unscaledTime());
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = Engine::currentModule<AudioSystem>();
    return system && system->playing(*this);
}

bool AudioSource::isPaused() const {
    const AudioSystem* system = Engine::currentModule<AudioSystem>();
    // Asks about the main voice alone, so a source with nothing but paused one-shots reads as not
    // paused.
    return system && mainVoice_ != 0 && system->paused(mainVoice_);
}

double AudioSource::time() const {
    const AudioSystem* system = Engine::currentModule<AudioSystem>();
    return system && mainVoice_ != 0 ? system->position(mainVoice_, world().time().unscaledTime()) : 0.0;
}

void AudioSource::setVolume(float volume) { volume_ = clampOrLow(volume, 0.0f, 1.0f); }
void AudioSource::setPitch(float pitch) { pitch_ = clampOrLow(pitch, 0.0f, 3.0f); }
void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = clampOrLow(blend, 0.0f, 1.0f); }
void AudioSource::setMinDistance(float distance) { minDistance_ = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f); }
// May be set below minDistance_ and is stored as given; the larger of the two is taken when the
// fade is worked out, so the setters can be called in either order.
void AudioSource::setMaxDistance(float distance) { maxDistance_ = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f); }

void AudioSource::onEnable() {
    // The clip check keeps a source enabled before it has a clip from logging play()'s warning.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    if (AudioSystem* system = Engine::currentModule<AudioSystem>()) system->stopAll(*this, StopReason::Disabled, world().time());
    mainVoice_ = 0;
}

}  // namespace engine
