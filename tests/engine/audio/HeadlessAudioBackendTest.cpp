#include <gtest/gtest.h>

#include <string>

#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {
namespace {

// A session that loads level after level plays sounds without end; the
// backend keeps the newest few levels' worth, never all of them.
TEST(HeadlessAudioBackend, KeepsTheNewestPlaysAndStopsOfALongSession) {
    HeadlessAudioBackend backend;
    constexpr VoiceId kPlays = 50000;  // some 800 levels of sounds
    for (VoiceId id = 1; id <= kPlays; ++id) {
        VoiceStart start;
        start.id = id;
        start.sourceName = "Level" + std::to_string(id / 60 + 1) + " gun";
        backend.startVoice(start);
        backend.stopVoice(VoiceStop{id, StopReason::Ended, 0.0, 0.0});
    }
    EXPECT_LE(backend.events().size(), 10000u);
    EXPECT_EQ(backend.events().size(), HeadlessAudioBackend::kDefaultEventLimit);
    EXPECT_EQ(backend.events().back().voice, kPlays);
    EXPECT_EQ(backend.events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(backend.events().front().voice, kPlays - HeadlessAudioBackend::kDefaultEventLimit / 2 + 1);
}

}  // namespace
}  // namespace engine
