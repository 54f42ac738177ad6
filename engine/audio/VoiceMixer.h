#pragma once
// The mixing core of a sound device: the voices it is playing, each read from
// its clip at its own rate (clip rate times pitch, resampled to the output
// rate), scaled by its gains and summed into interleaved stereo floats, which
// a peak limiter keeps below full scale. It takes no locks and allocates
// nothing while mixing, so it can run inside an audio callback; its owner
// feeds it commands between mixes.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

namespace engine {

class VoiceMixer {
public:
    struct Command {
        enum class Kind : unsigned char {
            Start,   // begin `clip` with `state`
            Stop,    // fade out over kStopFadeSeconds and release
            Finish,  // let it play to the end of its clip without looping
        };
        Kind kind = Kind::Start;
        VoiceState state;  // state.id names the voice for every kind
        const AudioClip* clip = nullptr;
    };

    // How long a stopped voice takes to fade to silence, however long the
    // device's buffers are: a cut from full level to nothing would click.
    static constexpr double kStopFadeSeconds = 0.005;

    // outputFrequency in Hz. Beyond maxVoices, new voices are released unheard.
    explicit VoiceMixer(int outputFrequency = 44100, size_t maxVoices = 64);

    // Allocates (the limiter's look-ahead), so not from the audio callback.
    void setOutputFrequency(int hz);
    int outputFrequency() const { return outputFrequency_; }
    // Frames by which the output lags what the voices play: the limiter's look-ahead.
    size_t latencyFrames() const { return limiter_.latencyFrames(); }
    const PeakLimiter& limiter() const { return limiter_; }

    void apply(const Command& command);
    // New gains, pitch, loop and pause for the voices named; others keep theirs.
    void applyStates(std::span<const VoiceState> states);
    // Writes `frames` stereo frames (2 × frames floats, never beyond the
    // limiter's ceiling). Gain changes ramp across the buffer so they do not click.
    void mix(float* out, size_t frames);

    // Voices that ran out, finished fading after a stop, or found no room;
    // their clips are no longer read. The owner empties the list.
    std::vector<VoiceId>& released() { return released_; }
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        double position;  // in clip frames
        float gainLeft, gainRight;      // at the start of the next mix
        float targetLeft, targetRight;  // reached at its end
        float pitch;
        bool loop;
        bool paused;
        bool stopping;
        size_t fadeLeft;  // output frames of the stop fade still to go
    };
    Voice* find(VoiceId id);
    size_t stopFadeFrames() const;
    // Returns false when the voice ran out of clip.
    bool mixVoice(Voice& v, float* out, size_t frames);

    int outputFrequency_;
    size_t maxVoices_;
    PeakLimiter limiter_;
    std::vector<Voice> voices_;
    std::vector<VoiceId> released_;
};

}  // namespace engine
