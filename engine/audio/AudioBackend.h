#pragma once
// The device behind the audio system: the SDL mixer in the game, a recorder in
// tests. The system decides what plays and how loud; a backend only makes it
// heard (or writes it down). Called on the main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one playing of a clip; never reused within a run.
using VoiceId = uint64_t;

enum class StopReason {
    Requested,  // stop() on the source, or its clip was changed
    Restarted,  // play() on a source already playing cut the old voice off
    Ended,      // a clip that does not loop reached its end
    Disabled,   // the source's object was deactivated or destroyed, or the source disabled
};

std::string_view stopReasonName(StopReason reason);

struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string sourceName;  // the name of the object the source is on
    double gameTime = 0.0;   // scaled seconds, when play was asked for
    double realTime = 0.0;   // unscaled seconds, likewise
    float volume = 1.0f;     // the source's volume times a one-shot's scale, 0 to 1
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

struct VoiceStop {
    VoiceId id = 0;
    StopReason reason = StopReason::Requested;
    double gameTime = 0.0;
    double realTime = 0.0;
};

// How one voice sounds this frame. The gains already hold volume, mute,
// master volume, distance and pan; 1 is the clip at its recorded level.
struct VoiceState {
    VoiceId id = 0;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    float pitch = 1.0f;  // playback rate, 1 normal
    bool loop = false;
    bool paused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // A voice begins at the start of its clip.
    virtual void startVoice(const VoiceStart& start) = 0;
    // A voice ends. For StopReason::Ended the clip has run out by the game's
    // clock; a device may let its own playback finish the last samples.
    virtual void stopVoice(const VoiceStop& stop) = 0;
    // Once a frame, after that frame's starts and stops: every voice that is
    // still sounding, with its state for this frame.
    virtual void mix(std::span<const VoiceState> voices) = 0;
};

}  // namespace engine
