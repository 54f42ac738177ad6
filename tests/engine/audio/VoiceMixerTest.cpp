// The mixing core of the sound device, fed commands directly: where a clip
// ends or wraps, how gain changes and stops ramp, and what happens when full.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/VoiceMixer.h"

namespace engine::test {
namespace {

using Kind = VoiceMixer::Command::Kind;

// 100 frames rising 0, 0.01, ... 0.99, at the output rate so no resampling blurs them.
std::shared_ptr<const AudioClip> ramp() {
    std::vector<float> s(100);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 100.0f;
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

TEST(VoiceMixerTest, AClipEndsOnItsLastFrameOrWrapsWithoutAGap) {
    auto clip = ramp();
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        VoiceMixer mixer(22050);
        mixer.apply(start(7, *clip, loop));
        std::vector<float> out(2 * 160);
        mixer.mix(out.data(), 80);
        EXPECT_TRUE(mixer.released().empty());
        mixer.mix(out.data() + 160, 80);
        std::vector<float> left = leftOf(out);
        for (size_t i = 0; i < 160; ++i) {
            float expected = i < 100 ? i / 100.0f : (loop ? (i - 100) / 100.0f : 0.0f);
            ASSERT_FLOAT_EQ(left[i], expected) << "frame " << i;
        }
        EXPECT_EQ(mixer.released(), loop ? std::vector<VoiceId>{} : std::vector<VoiceId>{7});
        EXPECT_EQ(mixer.voiceCount(), loop ? 1u : 0u);
    }
}

TEST(VoiceMixerTest, GainChangesAndStopsRampAcrossOneBuffer) {
    auto steady = std::make_shared<const AudioClip>("steady", 22050, 1, std::vector<float>(22050, 0.5f));
    VoiceMixer mixer(22050);
    mixer.apply(start(1, *steady, true));
    std::vector<float> out(2 * 64);

    VoiceState quieter{1, 0.0f, 1.0f, 1.0f, true, false};
    mixer.applyStates(std::span(&quieter, 1));
    mixer.mix(out.data(), 64);
    std::vector<float> left = leftOf(out);
    EXPECT_FLOAT_EQ(left.front(), 0.5f);
    EXPECT_NEAR(left.back(), 0.5f / 64.0f, 1e-6);
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend())) << "the fade never steps back up";
    EXPECT_FLOAT_EQ(out[1], 0.5f) << "the right side keeps its gain";

    VoiceMixer::Command stop;
    stop.kind = Kind::Stop;
    stop.state.id = 1;
    mixer.apply(stop);
    mixer.mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_NEAR(out[2 * 63 + 1], 0.5f / 64.0f, 1e-6);
    EXPECT_EQ(mixer.released(), std::vector<VoiceId>{1});
    mixer.mix(out.data(), 64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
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
