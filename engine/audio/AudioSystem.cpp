#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <cstdio>
#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Frame steps summed on a double fall short of an exact total by rounding
// errors; this much slack lets a clip of 0.5 s end on frame 30 at 60 frames a
// second rather than one frame late, and is far below any audible time.
constexpr double kEndSlack = 1e-6;

struct Ear {
    glm::vec3 position;
    glm::vec3 right;
};

float distanceGain(float distance, float minDistance, float maxDistance, AudioRolloff rolloff) {
    float far = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    if (rolloff == AudioRolloff::Linear) {
        if (distance >= far) return 0.0f;
        return 1.0f - (distance - minDistance) / (far - minDistance);
    }
    // Sound pressure halves with each doubling of distance; past the far
    // limit it stops fading, so a distant battle is faint but never gone.
    if (minDistance <= 0.0f) return 0.0f;
    return minDistance / std::min(distance, far);
}

VoiceState stateOf(VoiceId id, const AudioSource& source, float volumeScale, bool paused, bool oneShot,
                   const std::optional<Ear>& ear, float master) {
    float gain = source.mute() ? 0.0f : source.volume() * volumeScale * master;
    float pan = 0.0f;
    float blend = ear ? source.spatialBlend() : 0.0f;
    if (blend > 0.0f) {
        glm::vec3 offset = source.transform().position() - ear->position;
        float distance = glm::length(offset);
        float fade = distanceGain(distance, source.minDistance(), source.maxDistance(), source.rolloff());
        gain *= 1.0f - blend + blend * fade;
        if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, ear->right);
    }
    // An equal-power pan: left² + right² is the same wherever the source
    // stands, so a sound going round the listener keeps its loudness. It is
    // scaled so that a centred sound (every 2D one) plays at its file's level
    // on both sides; hard to one side, that side gets √2 and the other nothing.
    pan = std::clamp(pan, -1.0f, 1.0f);
    const float angle = (pan + 1.0f) * static_cast<float>(std::numbers::pi / 4.0);
    VoiceState s;
    s.id = id;
    s.gainLeft = gain * std::numbers::sqrt2_v<float> * std::max(0.0f, std::cos(angle));
    s.gainRight = gain * std::numbers::sqrt2_v<float> * std::max(0.0f, std::sin(angle));
    // The ends and the middle exactly, which floats miss by a hair: nothing at
    // all on the far side, and a 2D sound precisely at its file's level.
    if (pan == 0.0f) s.gainLeft = s.gainRight = gain;
    if (pan == 1.0f) s.gainLeft = 0.0f;
    if (pan == -1.0f) s.gainRight = 0.0f;
    s.pitch = source.pitch();
    s.loop = !oneShot && source.loop();
    s.paused = paused;
    return s;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path clipDirectory)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>()),
      clips_(std::move(clipDirectory)) {}

AudioSystem::~AudioSystem() {
    detachFromEngine();
}

std::unique_ptr<AudioBackend> AudioSystem::openDevice() {
    try {
        return SdlAudioBackend::open();
    } catch (const std::exception& e) {
        Log::warning(std::string("Audio: ") + e.what() + "; the game goes on without sound");
        return std::make_unique<HeadlessAudioBackend>();
    }
}

HeadlessAudioBackend* AudioSystem::headless() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

void AudioSystem::setMasterVolume(float volume) { masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId AudioSystem::start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
    const Time& time = source.world().time();
    VoiceId id = nextVoice_++;
    VoiceStart s;
    s.id = id;
    s.clip = clip;
    s.sourceName = source.gameObject().name();
    s.gameTime = time.time();
    s.realTime = time.unscaledTime();
    s.volume = source.volume() * volumeScale;
    s.pitch = source.pitch();
    s.loop = !oneShot && source.loop();
    s.oneShot = oneShot;
    voices_.push_back(Voice{id, Ref<AudioSource>(&source), std::move(clip), 0.0, time.unscaledTime(), volumeScale,
                            oneShot, false});
    backend_->startVoice(s);
    return id;
}

void AudioSystem::stop(VoiceId id, StopReason reason, const Time& time) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    if (AudioSource* source = it->source.get(); source && source->mainVoice_ == id) source->mainVoice_ = 0;
    voices_.erase(it);
    backend_->stopVoice(VoiceStop{id, reason, time.time(), time.unscaledTime()});
}

void AudioSystem::stopAll(const AudioSource& source, StopReason reason, const Time& time) {
    std::vector<VoiceId> ids;
    for (const Voice& v : voices_)
        if (v.source.get() == &source) ids.push_back(v.id);
    for (VoiceId id : ids) stop(id, reason, time);
}

void AudioSystem::advance(Voice& voice, const AudioSource& source, double now) const {
    if (!voice.paused) voice.position += (now - voice.lastTime) * source.pitch();
    voice.lastTime = now;
}

void AudioSystem::setPaused(const AudioSource& source, bool paused, double now) {
    for (Voice& v : voices_) {
        if (v.source.get() != &source || v.paused == paused) continue;
        advance(v, source, now);
        v.paused = paused;
    }
}

bool AudioSystem::playing(const AudioSource& source) const {
    // A voice whose source was freed resolves to null, so a new source at
    // the same address never inherits it.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source && !v.paused; });
}

bool AudioSystem::paused(VoiceId id) const {
    const Voice* v = find(id);
    return v && v->paused;
}

double AudioSystem::position(VoiceId id, double now) const {
    const Voice* v = find(id);
    if (!v) return 0.0;
    const AudioSource* source = v->source.get();
    double at = v->position;
    if (source && !v->paused) at += (now - v->lastTime) * source->pitch();
    double length = v->clip->length();
    if (source && source->loop() && !v->oneShot && length > 0.0) return std::fmod(at, length);
    return std::min(at, length);
}

std::string AudioSystem::releaseCaches(Engine&) {
    const AudioClipLibrary::Released released = clips_.releaseUnused();
    if (released.clips == 0) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%zu sound clip%s, %.1f MB", released.clips, released.clips == 1 ? "" : "s",
                  static_cast<double>(released.bytes) / (1024.0 * 1024.0));
    return text;
}

void AudioSystem::render(Engine& engine) {
    const Time& time = engine.time();
    const double now = time.unscaledTime();

    std::optional<Ear> ear;
    if (AudioListener* listener = AudioListener::active())
        ear = Ear{listener->transform().position(), listener->transform().right()};

    // In the background every voice holds where it is, so a phone game is silent
    // while away and goes on from the same place when it comes back.
    const bool away = engine.input().inBackground();
    frameStates_.clear();
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        AudioSource* source = v.source.get();
        // A source stops its voices when it goes; this catches one freed
        // without its disable hook (its engine torn down around it).
        if (!source || !source->isActiveAndEnabled()) {
            VoiceId id = v.id;
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            backend_->stopVoice(VoiceStop{id, StopReason::Disabled, time.time(), now});
            continue;
        }
        if (away) {
            v.lastTime = now;
            frameStates_.push_back(stateOf(v.id, *source, v.volumeScale, true, v.oneShot, ear, masterVolume_));
            ++i;
            continue;
        }
        advance(v, *source, now);
        double length = v.clip->length();
        bool loops = !v.oneShot && source->loop();
        if (v.position >= length - kEndSlack) {
            if (!loops || length <= 0.0) {
                VoiceId id = v.id;
                if (source->mainVoice_ == id) source->mainVoice_ = 0;
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
                backend_->stopVoice(VoiceStop{id, StopReason::Ended, time.time(), now});
                continue;
            }
            v.position = std::fmod(v.position, length);
        }
        frameStates_.push_back(stateOf(v.id, *source, v.volumeScale, v.paused, v.oneShot, ear, masterVolume_));
        ++i;
    }
    backend_->mix(frameStates_);
}

}  // namespace engine
