// The mixing core of the sound device, fed commands directly: where a clip
// ends or wraps, how gain changes and stops ramp, and what happens when full.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/VoiceMixer.h"

namespace engine::test {
namespace {

using Kind = VoiceMixer::Command::Kind;

// 100 frames rising 0, 0.008, ... 0.792, at the output rate so no resampling
// blurs them, and below the limiter's ceiling so it leaves them alone.
std::shared_ptr<const AudioClip> ramp() {
    std::vector<float> s(100);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 125.0f;
    return std::make_shared<const AudioClip>("ramp", 22050, 1, std::move(s));
}

VoiceMixer::Command start(VoiceId id, const AudioClip& clip, bool loop, float gain = 1.0f) {
    VoiceMixer::Command c;
    c.kind = Kind::Start;
    c.state = VoiceState{id, gain, gain, 1.0f, loop, false};
    c.clip = &clip;
    return c;
}

std::vector<float> leftOf(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// Mixes `frames` frames in buffers of `buffer` frames and returns the left side.
std::vector<float> mixLeft(VoiceMixer& mixer, size_t frames, size_t buffer) {
    std::vector<float> out(2 * frames);
    for (size_t at = 0; at < frames; at += buffer) mixer.mix(out.data() + 2 * at, std::min(buffer, frames - at));
    return leftOf(out);
}

VoiceMixer::Command stopCommand(VoiceId id) {
    VoiceMixer::Command stop;
    stop.kind = Kind::Stop;
    stop.state.id = id;
    return stop;
}

TEST(VoiceMixerTest, AClipEndsOnItsLastFrameOrWrapsWithoutAGap) {
    auto clip = ramp();
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        VoiceMixer mixer(22050);
        // The output runs behind the voices by the limiter's look-ahead.
        const size_t lag = mixer.latencyFrames();
        mixer.apply(start(7, *clip, loop));
        std::vector<float> out(2 * 200);
        mixer.mix(out.data(), 80);
        EXPECT_TRUE(mixer.released().empty());
        mixer.mix(out.data() + 160, 120);
        std::vector<float> left = leftOf(out);
        for (size_t i = 0; i + lag < 200; ++i) {
            float expected = i < 100 ? i / 125.0f : (loop ? (i - 100) / 125.0f : 0.0f);
            ASSERT_FLOAT_EQ(left[i + lag], expected) << "frame " << i;
        }
        EXPECT_EQ(mixer.released(), loop ? std::vector<VoiceId>{} : std::vector<VoiceId>{7});
        EXPECT_EQ(mixer.voiceCount(), loop ? 1u : 0u);
    }
}

TEST(VoiceMixerTest, GainChangesRampAcrossOneBuffer) {
    auto steady = std::make_shared<const AudioClip>("steady", 22050, 1, std::vector<float>(22050, 0.5f));
    VoiceMixer mixer(22050);
    const size_t lag = mixer.latencyFrames();
    mixer.apply(start(1, *steady, true));
    mixLeft(mixer, lag, lag);  // past the look-ahead
    std::vector<float> out(2 * 64);

    VoiceState quieter{1, 0.0f, 1.0f, 1.0f, true, false};
    mixer.applyStates(std::span(&quieter, 1));
    mixer.mix(out.data(), 64);
    mixer.mix(out.data(), 64);  // the ramp has come out of the look-ahead by now
    std::vector<float> left = leftOf(out);
    const size_t rampEnd = 63 - lag;
    EXPECT_NEAR(left[rampEnd], 0.5f / 64.0f, 1e-6);
    EXPECT_TRUE(std::is_sorted(left.rbegin() + static_cast<long>(lag), left.rend())) << "the fade never steps back up";
    EXPECT_FLOAT_EQ(left[rampEnd + 1], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f) << "the right side keeps its gain";
}

TEST(VoiceMixerTest, AStoppedVoiceFadesOverAFewMillisecondsWhateverTheBufferSize) {
    // Devices ask for buffers of any length, down to a few frames; the fade
    // must not shrink with them into a click.
    auto steady = std::make_shared<const AudioClip>("steady", 44100, 1, std::vector<float>(44100, 0.5f));
    const size_t fade = static_cast<size_t>(std::lround(VoiceMixer::kStopFadeSeconds * 44100));
    for (size_t buffer : {8u, 64u, 512u, 4096u}) {
        SCOPED_TRACE(std::to_string(buffer) + "-frame buffers");
        VoiceMixer mixer(44100);
        mixer.apply(start(1, *steady, true));
        mixLeft(mixer, 1000, buffer);
        mixer.apply(stopCommand(1));
        std::vector<float> left = mixLeft(mixer, 2 * fade + mixer.latencyFrames(), buffer);
        left.erase(left.begin(), left.begin() + static_cast<long>(mixer.latencyFrames()));
        ASSERT_FLOAT_EQ(left[0], 0.5f);
        float steepest = 0.0f;
        for (size_t i = 1; i < left.size(); ++i) steepest = std::max(steepest, left[i - 1] - left[i]);
        EXPECT_LE(steepest, 0.5f / static_cast<float>(fade) * 1.01f) << "a straight fade, no step";
        EXPECT_GT(left[fade / 2], 0.2f) << "still heard halfway through the fade";
        EXPECT_EQ(left[fade], 0.0f);
        EXPECT_EQ(left.back(), 0.0f);
        EXPECT_EQ(mixer.released(), std::vector<VoiceId>{1});
        EXPECT_EQ(mixer.voiceCount(), 0u);
    }
}

TEST(VoiceMixerTest, ASumLouderThanFullScaleIsLimitedNotClipped) {
    // Two voices at 0.7 each: the plain sum reaches 1.4 at every crest.
    auto tone = std::make_shared<const AudioClip>("tone", 22050, 1, std::vector<float>(22050));
    std::vector<float> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.7f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 * static_cast<double>(i) / 22050));
    tone = std::make_shared<const AudioClip>("tone", 22050, 1, samples);
    VoiceMixer mixer(22050);
    mixer.apply(start(1, *tone, true));
    mixer.apply(start(2, *tone, true));
    std::vector<float> left = mixLeft(mixer, 4410, 512);
    float peak = 0.0f;
    size_t atPeak = 0;
    for (float s : left) peak = std::max(peak, std::abs(s));
    for (float s : left) atPeak += std::abs(s) >= peak - 1e-6f ? 1 : 0;
    EXPECT_LE(peak, mixer.limiter().settings().ceiling);
    EXPECT_LT(peak, 0.99f) << "never at full scale";
    EXPECT_GT(peak, 0.85f) << "still loud";
    // A clipped sine sits flat on the ceiling for many samples at each crest;
    // a limited one touches its top about once a crest (40 crests of 220 Hz).
    EXPECT_LT(atPeak, 100u);
}

TEST(VoiceMixerTest, BeyondItsVoiceLimitANewVoiceIsReleasedUnheard) {
    auto clip = ramp();
    VoiceMixer mixer(22050, 2);
    for (VoiceId id : {1, 2, 3}) mixer.apply(start(id, *clip, true));
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_EQ(mixer.released(), std::vector<VoiceId>{3});
}

}  // namespace
}  // namespace engine::test
