#pragma once
// The engine's audio module: it keeps every playing voice, advances them on
// real time once a frame (after late update), works out each one's gains from
// volume, mute, distance to the listener and pan, and hands them to a backend:
// the SDL device in the game, the headless recorder in tests. It also owns the
// clip library. Sources play through the audio module of the current engine.
// While the app is in the background (a phone's home key) every voice holds.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Handle.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

class AudioSource;
class HeadlessAudioBackend;
class Time;

class AudioSystem : public EngineModule {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend,
                         std::filesystem::path clipDirectory = AudioClipLibrary::defaultDirectory());
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The SDL sound device; when none can be opened, a warning in the log and
    // the headless backend, so the game runs on without sound.
    static std::unique_ptr<AudioBackend> openDevice();

    static constexpr const char* kModuleName = "audio (AudioSystem)";

    AudioBackend& backend() { return *backend_; }
    // The backend when it is the headless recorder, else null.
    HeadlessAudioBackend* headless();
    AudioClipLibrary& clips() { return clips_; }

    // Scales every voice, 0 to 1.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    // Voices playing or paused.
    size_t voiceCount() const { return voices_.size(); }

    void render(Engine& engine) override;
    // Frees the clips no source holds and no voice plays (see AudioClipLibrary).
    std::string releaseCaches(Engine& engine) override;

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        double position;  // seconds into the clip
        double lastTime;  // the unscaled time `position` was brought up to
        float volumeScale;
        bool oneShot;
        bool paused;
    };

    VoiceId start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
    // Stops one voice (0 or an unknown id: nothing), or every voice of a source.
    void stop(VoiceId id, StopReason reason, const Time& time);
    void stopAll(const AudioSource& source, StopReason reason, const Time& time);
    void setPaused(const AudioSource& source, bool paused, double now);
    bool playing(const AudioSource& source) const;
    bool paused(VoiceId id) const;
    // Seconds into the clip at unscaled time `now`.
    double position(VoiceId id, double now) const;
    const Voice* find(VoiceId id) const;
    void advance(Voice& voice, const AudioSource& source, double now) const;

    std::unique_ptr<AudioBackend> backend_;
    AudioClipLibrary clips_;
    std::vector<Voice> voices_;
    std::vector<VoiceState> frameStates_;
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
