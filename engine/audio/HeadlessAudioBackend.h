#pragma once
// The audio backend of tests and headless runs: it mixes nothing and writes
// down every voice that starts or stops, so a test can ask whether "the blast
// sound played", when, how loud and at what pitch.

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, Stop };
    Kind kind = Kind::Play;
    VoiceId voice = 0;
    std::string clip;        // the clip's name
    std::string source;      // the name of the source's object
    double gameTime = 0.0;   // scaled seconds
    double realTime = 0.0;   // unscaled seconds
    float volume = 1.0f;     // as asked at play, 0 to 1
    float pitch = 1.0f;      // as asked at play
    bool loop = false;
    bool oneShot = false;
    StopReason reason = StopReason::Requested;  // for stops
};

class HeadlessAudioBackend : public AudioBackend {
public:
    // The oldest events are dropped beyond this many, so a long headless run
    // (or a game without a sound device) does not grow without end. A level
    // plays about 60 sounds and a test asks about a few hundred at most; at
    // 100,000 a session loading level after level grew by 11 MB over its
    // first seven minutes (1,500 levels) before the log was full.
    static constexpr size_t kDefaultEventLimit = 10000;

    explicit HeadlessAudioBackend(size_t eventLimit = kDefaultEventLimit) : eventLimit_(eventLimit) {}

    std::string_view name() const override { return "headless"; }
    void startVoice(const VoiceStart& start) override;
    void stopVoice(const VoiceStop& stop) override;
    void mix(std::span<const VoiceState> voices) override;

    // Every play and stop, oldest first.
    const std::deque<AudioEvent>& events() const { return events_; }
    // The plays of one clip (of every clip when the name is empty), oldest first.
    std::vector<AudioEvent> plays(std::string_view clip = {}) const;
    size_t playCount(std::string_view clip) const;
    bool played(std::string_view clip) const { return playCount(clip) > 0; }
    // The stops of one voice's clip (every stop when empty).
    std::vector<AudioEvent> stops(std::string_view clip = {}) const;
    // How the voice sounded in the last frame mixed; empty once it stopped.
    std::optional<VoiceState> mixed(VoiceId voice) const;
    // The voices sounding in the last frame mixed.
    size_t soundingCount() const { return lastMix_.size(); }
    // Forgets the events so far. Voices still playing stay known, so their
    // stops are still written down.
    void clear();

private:
    struct Playing {
        std::string clip;
        std::string source;
        float volume;
        float pitch;
        bool loop;
        bool oneShot;
    };
    void record(AudioEvent event);

    size_t eventLimit_;
    std::deque<AudioEvent> events_;
    std::map<VoiceId, Playing> playing_;
    std::map<VoiceId, VoiceState> lastMix_;
};

}  // namespace engine
