#pragma once
// A sound emitter on a game object. play() starts its clip from the beginning
// (cutting off a sound already playing); a clip that does not loop stops by
// itself when it ends. Playback runs on real (unscaled) time, so a time scale
// of 0 does not freeze sound: pausing sound is the game's choice (pause()).
// A source whose object is deactivated or destroyed, or that is disabled,
// stops. Needs a running AudioSystem; without one, play() warns and does nothing.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// How a 3D source fades beyond its minimum distance d0, up to its maximum d1:
// Logarithmic: d0 / distance, and no quieter past d1 (the natural fall-off);
// Linear: from full at d0 to silent at d1.
enum class AudioRolloff { Logarithmic, Linear };

class AudioSource : public Component {
public:
    // The clip play() starts. Changing it while playing stops the sound.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void play();
    // Stops this source's sound and its one-shots. Nothing happens when idle.
    void stop();
    // Holds the sound where it is; unPause() goes on from there, play() restarts.
    void pause();
    void unPause();
    // Plays `clip` once over whatever this source plays, at the source's
    // settings and `volumeScale` times its volume; does not change clip().
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot is playing. A muted source plays on
    // silently and counts as playing; a paused one does not.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip started by play(), 0 when it is not playing.
    double time() const;

    // 0 to 1.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback rate, 1 normal, 0 to 3 (0 holds the sound still).
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // A muted source plays on, silent.
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Plays the clip when the source becomes enabled on an active object
    // (at creation and each re-activation). Off by default.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // 3D sound. 0 is 2D (no distance fade, no pan), 1 fully 3D: faded by its
    // distance to the listener and panned (equal power) by its direction.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // World units: full volume within minDistance, fading to maxDistance
    // (a maxDistance below minDistance counts as minDistance).
    float minDistance() const { return minDistance_; }
    void setMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);
    AudioRolloff rolloff() const { return rolloff_; }
    void setRolloff(AudioRolloff rolloff) { rolloff_ = rolloff; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;

    AudioSystem* systemOrWarn(const std::string& what);

    std::shared_ptr<const AudioClip> clip_;
    VoiceId mainVoice_ = 0;  // 0: none
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloff rolloff_ = AudioRolloff::Logarithmic;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool warnedNoSystem_ = false;
};

}  // namespace engine
