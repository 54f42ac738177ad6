#pragma once
// The game's sound device: an SDL audio device whose callback mixes every
// playing voice (VoiceMixer) into 32-bit float stereo. The main thread hands
// each frame's starts, stops and voice states over under a lock that is held
// only to swap two lists, never while mixing.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    struct Options {
        int frequency = 44100;   // Hz asked for; the device may choose another, which the mixer follows
        int bufferFrames = 512;  // frames per callback: about 12 ms at 44100 Hz
    };

    // Starts SDL's audio and opens the default output device (SDL_AUDIODRIVER
    // picks the driver, as usual). Throws std::runtime_error saying why when
    // there is no device.
    static std::unique_ptr<SdlAudioBackend> open(const Options& options);
    static std::unique_ptr<SdlAudioBackend> open() { return open(Options{}); }
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view name() const override { return "sdl"; }
    void startVoice(const VoiceStart& start) override;
    void stopVoice(const VoiceStop& stop) override;
    void mix(std::span<const VoiceState> voices) override;

    // The output the device runs at.
    int frequency() const { return frequency_; }
    int bufferFrames() const { return bufferFrames_; }
    const std::string& driver() const { return driver_; }
    // Clips kept alive because the audio thread may still read them.
    size_t heldClipCount() const { return held_.size(); }

    // Shared with the audio callback; defined in the source file.
    struct Exchange;

private:
    SdlAudioBackend() = default;

    std::unique_ptr<Exchange> exchange_;
    uint32_t device_ = 0;
    int frequency_ = 0;
    int bufferFrames_ = 0;
    std::string driver_;
    // Main thread only: commands of this frame, and the clips of every voice
    // that the audio thread has not released yet.
    std::vector<VoiceMixer::Command> staged_;
    std::vector<VoiceState> pendingStates_;
    std::vector<VoiceId> releasedHere_;
    std::unordered_map<VoiceId, std::shared_ptr<const AudioClip>> held_;
};

}  // namespace engine
