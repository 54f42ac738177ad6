// Runs the program in its window on the test scene, as a player would see
// it, and checks the pixels of its screenshot. The test scenes live in the
// test-scene program (the game's own with them added), not in the shipped one. No display is needed: the
// window opens on SDL's offscreen driver (Mesa's software renderer), or under
// xvfb-run where that driver is missing.

#include <gtest/gtest.h>

#include "tests/app/ProgramRun.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

ProgramRun run(const std::string& command) { return runCommand(command); }

// The program in a window with no display attached: the offscreen driver
// first, then a virtual X server. In sanitizer builds the leak check is off
// for these runs: Mesa's EGL and software renderer keep a few hundred bytes
// to the end of the process from code that is unloaded by then, so they
// cannot be told apart or suppressed; the engine's own code is leak-checked
// by the engine tests and the headless runs.
ProgramRun runWindowed(const std::string& args) {
    const std::string program =
        "env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + std::string(KELVADRA_TEST_SCENES_BINARY) + " " + args;
    ProgramRun r = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " + program);
    if (r.exitCode == 1 && r.output.find("(run with --headless") != std::string::npos)
        r = run("xvfb-run -a -s '-screen 0 1024x768x24' env SDL_VIDEODRIVER=x11 " + program);
    return r;
}

std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-window-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> at(int x, int y) const {  // from the top-left
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Pixels in the box whose every channel is above `level`.
    int brightIn(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = at(x, y);
                if (p[0] > level && p[1] > level && p[2] > level) ++n;
            }
        return n;
    }
};

Picture load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

std::string common(const std::filesystem::path& shot) {
    return "--scene RenderTest --width 640 --height 400 --fixed-dt 0.0166667 --log info --data-dir " +
           scratch("data").string() + " --screenshot " + shot.string();
}

// At 640 x 400 the canvas runs at half the reference scale: the 240 x 80
// button sits 20 pixels from the bottom-right corner, from x 500 to 620 and
// y 340 to 380 (from the top).
TEST(WindowProgram, DrawsTheTestSceneIntoItsScreenshot) {
    const auto shot = scratch("scene.png");
    std::filesystem::remove(shot);
    ProgramRun r = runWindowed(common(shot) + " --frames 12");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("RenderTest scene ready"), std::string::npos) << r.output;

    Picture p = load(shot);
    ASSERT_EQ(p.width, 640) << r.output;
    ASSERT_EQ(p.height, 400);

    auto background = p.at(20, 380);
    EXPECT_LT(background[0], 60);
    EXPECT_GT(background[2], 60) << "the camera's dark blue fills where nothing is drawn";

    auto box = p.at(300, 190);
    EXPECT_GT(box[0], 150);
    EXPECT_LT(box[1], 80);
    EXPECT_LT(box[2], 80) << "the lit red box is in the middle";

    auto button = p.at(508, 345);
    EXPECT_GT(button[1], 130);
    EXPECT_LT(button[0], 80) << "the green button is at the bottom-right";

    EXPECT_GT(p.brightIn(220, 10, 420, 70, 200), 80) << "the white title is at the top centre";
    EXPECT_EQ(p.brightIn(20, 10, 150, 70, 200), 0) << "and nowhere else along the top";
}

// The window's close button: SDL turns a SIGTERM into the same quit event, so
// the test sends one once the level shows. The program leaves its loop, ends
// the scene and closes the progress file (nothing left in SQLite's journal),
// and the progress is there when the game opens again.
TEST(WindowProgram, ClosingTheWindowEndsTheProgramCleanlyWithTheProgressSaved) {
    const auto data = scratch("close-data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const auto log = scratch("close.log");
    const std::string program = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" timeout -k 5 60 " +
                                std::string(KELVADRA_BINARY) + " --scene Level3 --log info --data-dir " + data.string();
    // Started in the background, its own id kept; told to close once its
    // first frame is up (at most 30 s); one that ignores the close is killed after a minute.
    ProgramRun r = run("sh -c '" + program + " >" + log.string() + " 2>&1 & p=$!; i=0; "
                       "while [ $i -lt 300 ] && ! grep -q \"First frame shown\" " + log.string() + "; do sleep 0.1; i=$((i+1)); done; "
                       "kill -TERM $p; wait $p; echo exit=$?; cat " + log.string() + "'");
    if (r.output.find("(run with --headless") != std::string::npos) GTEST_SKIP() << "no offscreen video driver here";
    EXPECT_NE(r.output.find("First frame shown"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("exit=0"), std::string::npos) << "ended by the quit event, not the signal:\n" << r.output;
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db-wal")) << "the progress file was closed";

    ProgramRun again = run(std::string(KELVADRA_BINARY) + " --headless --scene Level3 --frames 2 --log info --data-dir " +
                           data.string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("with 0 values"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("settings: opened"), std::string::npos) << again.output;
}

TEST(WindowProgram, AScriptedClickOnTheButtonReachesItsHandler) {
    const auto shot = scratch("clicked.png");
    const auto script = scratch("click.input");
    std::ofstream(script) << "# press and release on the button's centre\n"
                             "0.10 pointer move 560 40\n"
                             "0.15 pointer down 0\n"
                             "0.20 pointer up 0\n";
    ProgramRun r = runWindowed(common(shot) + " --frames 24 --input " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Test button pressed (1)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Test button pressed (2)"), std::string::npos) << r.output;

    Picture p = load(shot);
    ASSERT_EQ(p.width, 640) << r.output;
    auto box = p.at(300, 190);
    EXPECT_GT(box[0], 150);
    EXPECT_GT(box[1], 150);
    EXPECT_LT(box[2], 80) << "the handler turned the box yellow";
}

TEST(WindowProgram, StatsCountTheDrawCallsOfEachFrame) {
    // The box, then the overlay: title, button picture and caption, three textures in one draw call.
    ProgramRun windowed = runWindowed(common(scratch("stats.png")) + " --frames 3 --stats");
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(windowed.output.find("2 draw calls (1 meshes, 1 overlay)"), std::string::npos) << windowed.output;

    ProgramRun headless = run(std::string(KELVADRA_TEST_SCENES_BINARY) + " --headless --scene RenderTest --frames 3 --stats --data-dir " +
                              scratch("data").string());
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("2 draw calls (1 meshes, 1 overlay)"), std::string::npos) << headless.output;
    EXPECT_NE(headless.output.find("3 frames; draw calls per frame: min 2, mean 2.0, max 2"), std::string::npos)
        << headless.output;
}

TEST(WindowProgram, TheShowcaseRunsEveryDrawingPathHeadlessWithoutAWarning) {
    ProgramRun r = run(std::string(KELVADRA_TEST_SCENES_BINARY) + " --headless --scene Showcase --frames 120 --log warning --data-dir " +
                       scratch("data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

struct BadCommand {
    const char* name;
    const char* args;
    const char* message;
};

class WindowProgramErrors : public ::testing::TestWithParam<BadCommand> {};

TEST_P(WindowProgramErrors, ExitTwoAndSayWhatWasWrong) {
    ProgramRun r = run(std::string(KELVADRA_BINARY) + " " + GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowProgramErrors,
    ::testing::Values(
        BadCommand{"ScreenshotHeadless", "--headless --frames 1 --screenshot x.png", "--screenshot needs the window"},
        BadCommand{"ScreenshotWithoutAnEnd", "--screenshot x.png", "--screenshot needs --frames N or --seconds S"},
        BadCommand{"TinyWidth", "--width 10 --frames 1", "--width needs a whole number of pixels from 64 to 16384"},
        BadCommand{"WordHeight", "--height tall --frames 1", "--height needs"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
