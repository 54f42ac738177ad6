#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What the report printed, read back from a temporary file.
std::string printed(std::FILE* f) {
    std::rewind(f);
    std::string out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    return out;
}

// A run on a fixed 1/60 s game clock whose frames take 80 ms of real time
// (12.5 a second): the report gives the real rate, once a game second.
TEST(FrameStats, TheFrameRateIsOfRealTimeWhateverTheRunsClock) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    double wall = 100.0;
    {
        app::FrameStats stats(f, [&] { return wall; });
        engine::RenderStats s;
        s.drawCalls = 3;
        for (int frame = 1; frame <= 100; ++frame) {
            wall += 0.08;
            stats.frame(s, frame / 60.0);
        }
    }
    const std::string out = printed(f);
    std::fclose(f);
    // A line at the first frame and one a game second after each: every one
    // says 12.5, none the game clock's 60.
    size_t lines = 0;
    for (size_t at = 0; (at = out.find("stats: frame ", at)) != std::string::npos; ++at) {
        const std::string line = out.substr(at, out.find('\n', at) - at);
        EXPECT_NE(line.find(" 3 draw calls"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(", 12.5 frames/s")) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << out;
}

}  // namespace
