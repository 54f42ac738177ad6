/*
 * Plays voices by reading each clip at a fractional position and adding its scaled samples to one
 * stereo buffer. Commands and states, applied between mixes, only edit the voice list; mix() then
 * clears the buffer, runs mixVoice() on each voice and passes the sum through the limiter. When
 * mixVoice() returns false the voice leaves the list and its id goes to released_, which the owner
 * must empty. Clips are held by raw pointer, so each must stay alive until its id shows up there.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int outputFrequency, size_t maxVoices)
    : outputFrequency_(outputFrequency), maxVoices_(maxVoices), limiter_(outputFrequency) {
    // Reserved up front so that commands applied inside the audio callback
    // never allocate; a voice found no room is released instead.
    voices_.reserve(maxVoices_);
    released_.reserve(maxVoices_ * 2);
}

void VoiceMixer::setOutputFrequency(int hz) {
    outputFrequency_ = hz;
    limiter_.setFrequency(hz);
}

size_t VoiceMixer::stopFadeFrames() const {
    return std::max<size_t>(1, static_cast<size_t>(std::lround(kStopFadeSeconds * outputFrequency_)));
}

// The pointer holds only until voices_ next changes, since removal moves the last voice into the
// freed slot.
VoiceMixer::Voice* VoiceMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void VoiceMixer::apply(const Command& command) {
    const VoiceState& s = command.state;
    switch (command.kind) {
        case Command::Kind::Start:
            if (!command.clip || command.clip->frames() == 0 || voices_.size() >= maxVoices_) {
                released_.push_back(s.id);
                return;
            }
            // Current and target gains start equal, so the first buffer has no ramp.
            voices_.push_back(Voice{s.id, command.clip, 0.0, s.gainLeft, s.gainRight, s.gainLeft, s.gainRight, s.pitch,
                                    s.loop, s.paused, false, 0});
            return;
        case Command::Kind::Stop:
            // A second stop is ignored; it would otherwise restart the fade at full level.
            if (Voice* v = find(s.id); v && !v->stopping) {
                v->stopping = true;
                v->fadeLeft = stopFadeFrames();
            }
            return;
        case Command::Kind::Finish:
            if (Voice* v = find(s.id)) v->loop = false;
            return;
    }
}

void VoiceMixer::applyStates(std::span<const VoiceState> states) {
    for (const VoiceState& s : states) {
        Voice* v = find(s.id);
        // A voice on its way out keeps fading whatever the game says.
        if (!v || v->stopping) continue;
        v->targetLeft = s.gainLeft;
        v->targetRight = s.gainRight;
        v->pitch = s.pitch;
        v->loop = s.loop;
        v->paused = s.paused;
    }
}

bool VoiceMixer::mixVoice(Voice& v, float* out, size_t frames) {
    if (v.paused) {
        // Gains jump to their targets unheard, so a resumed voice starts at its latest level; the
        // position stays put.
        v.gainLeft = v.targetLeft;
        v.gainRight = v.targetRight;
        // A paused voice is silent already; stopped, it has nothing to fade.
        return !v.stopping;
    }
    const AudioClip& clip = *v.clip;
    const float* samples = clip.samples().data();
    const size_t n = clip.frames();
    const bool stereo = clip.channels() == 2;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by 0.5.
    // Negative pitch counts as 0, which keeps pos from running below the clip.
    const double rate = static_cast<double>(std::max(v.pitch, 0.0f)) * clip.frequency() / outputFrequency_;
    const float stepLeft = (v.targetLeft - v.gainLeft) / static_cast<float>(frames);
    const float stepRight = (v.targetRight - v.gainRight) / static_cast<float>(frames);
    float gl = v.gainLeft;
    float gr = v.gainRight;
    double pos = v.position;
    bool ended = false;
    // A stopping voice fades in a straight line from where it stood at the stop.
    const float fadeFrames = static_cast<float>(stopFadeFrames());

    for (size_t i = 0; i < frames; ++i) {
        if (v.stopping) {
            if (v.fadeLeft == 0) {
                ended = true;
                break;
            }
            // At 48000 Hz the fade is 240 frames, with factors from 240/240 down to 1/240. gl and
            // gr are rebuilt from the voice's gains each time, so the ramp steps added below have
            // no effect here.
            const float fade = static_cast<float>(v.fadeLeft--) / fadeFrames;
            gl = v.gainLeft * fade;
            gr = v.gainRight * fade;
        }
        // Linear interpolation between the two clip frames around pos; past
        // the last frame a looping clip reads its first, a finishing one silence.
        size_t i0 = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        size_t i1 = i0 + 1;
        bool hasNext = i1 < n;
        if (!hasNext && v.loop) {
            i1 = 0;
            hasNext = true;
        }
        if (stereo) {
            float l0 = samples[2 * i0], r0 = samples[2 * i0 + 1];
            float l1 = hasNext ? samples[2 * i1] : 0.0f, r1 = hasNext ? samples[2 * i1 + 1] : 0.0f;
            out[2 * i] += (l0 + (l1 - l0) * frac) * gl;
            out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gr;
        } else {
            float a = samples[i0];
            float b = hasNext ? samples[i1] : 0.0f;
            float value = a + (b - a) * frac;
            out[2 * i] += value * gl;
            out[2 * i + 1] += value * gr;
        }
        gl += stepLeft;
        gr += stepRight;
        pos += rate;
        if (pos >= static_cast<double>(n)) {
            if (!v.loop) {
                ended = true;
                break;
            }
            // fmod keeps the fraction and copes with a step longer than the whole clip: 10.5 in a
            // 4-frame clip becomes 2.5.
            pos = std::fmod(pos, static_cast<double>(n));
        }
    }
    // A stopping voice keeps its gains, because a fade spanning several buffers scales from them.
    if (!v.stopping) {
        v.gainLeft = v.targetLeft;
        v.gainRight = v.targetRight;
    }
    v.position = pos;
    // A fade that used its last frame exactly at the buffer's end is released now, not one mix
    // later.
    return !ended && !(v.stopping && v.fadeLeft == 0);
}

void VoiceMixer::mix(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // mixVoice() divides by frames, so zero must not reach it.
    if (frames == 0) return;
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        bool alive = mixVoice(v, out, frames);
        if (!alive) {
            released_.push_back(v.id);
            // The last voice fills the gap and i stays, so that voice is mixed next.
            voices_[i] = voices_.back();
            voices_.pop_back();
        } else {
            ++i;
        }
    }
    limiter_.process(out, frames);
}

}  // namespace engine
