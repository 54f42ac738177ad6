/*
 * Records voices instead of sounding them: starts and stops are appended to a bounded log, and
 * mix() keeps just the latest frame's states. What a voice was started with stays in playing_
 * until its stop, because the stop brings only the id, reason and times, and its event repeats the
 * rest.
 */
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

void HeadlessAudioBackend::record(AudioEvent event) {
    // Appending before trimming means the newest event pushes out the oldest: with a limit of 2,
    // the third drops the first. A limit of 0 keeps none.
    events_.push_back(std::move(event));
    while (events_.size() > eventLimit_) events_.pop_front();
}

void HeadlessAudioBackend::startVoice(const VoiceStart& start) {
    Playing p{start.clip ? start.clip->name() : std::string(), start.sourceName, start.volume, start.pitch,
              start.loop, start.oneShot};
    AudioEvent e;
    e.kind = AudioEvent::Kind::Play;
    e.voice = start.id;
    e.clip = p.clip;
    e.source = p.source;
    e.gameTime = start.gameTime;
    e.realTime = start.realTime;
    e.volume = p.volume;
    e.pitch = p.pitch;
    e.loop = p.loop;
    e.oneShot = p.oneShot;
    // The move comes last, as the event above copies its strings from p.
    playing_[start.id] = std::move(p);
    record(std::move(e));
}

void HeadlessAudioBackend::stopVoice(const VoiceStop& stop) {
    auto it = playing_.find(stop.id);
    // An unknown id, or a second stop of the same voice, leaves no event.
    if (it == playing_.end()) return;
    AudioEvent e;
    e.kind = AudioEvent::Kind::Stop;
    e.voice = stop.id;
    e.clip = it->second.clip;
    e.source = it->second.source;
    e.gameTime = stop.gameTime;
    e.realTime = stop.realTime;
    e.volume = it->second.volume;
    e.pitch = it->second.pitch;
    e.loop = it->second.loop;
    e.oneShot = it->second.oneShot;
    e.reason = stop.reason;
    playing_.erase(it);
    // Makes mixed() empty at once instead of after the next mix().
    lastMix_.erase(stop.id);
    record(std::move(e));
}

void HeadlessAudioBackend::mix(std::span<const VoiceState> voices) {
    lastMix_.clear();
    for (const VoiceState& v : voices) lastMix_[v.id] = v;
}

std::vector<AudioEvent> HeadlessAudioBackend::plays(std::string_view clip) const {
    std::vector<AudioEvent> found;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Play && (clip.empty() || e.clip == clip)) found.push_back(e);
    return found;
}

size_t HeadlessAudioBackend::playCount(std::string_view clip) const {
    // Unlike in plays(), an empty name is no wildcard here: it counts only clips whose name is
    // empty.
    size_t n = 0;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Play && e.clip == clip) ++n;
    return n;
}

std::vector<AudioEvent> HeadlessAudioBackend::stops(std::string_view clip) const {
    std::vector<AudioEvent> found;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Stop && (clip.empty() || e.clip == clip)) found.push_back(e);
    return found;
}

std::optional<VoiceState> HeadlessAudioBackend::mixed(VoiceId voice) const {
    if (auto it = lastMix_.find(voice); it != lastMix_.end()) return it->second;
    return std::nullopt;
}

void HeadlessAudioBackend::clear() {
    events_.clear();
    lastMix_.clear();
}

}  // namespace engine
