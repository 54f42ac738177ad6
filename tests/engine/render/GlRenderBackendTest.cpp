// Draws through OpenGL ES for real, in a window of SDL's offscreen driver
// (Mesa's software renderer), and reads the screen back. Each run happens in
// a child process: the driver keeps global state and a little memory to the
// end of a process, which the other engine tests should not share.

#include "engine/render/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Where a test looks, once the frame is drawn: a rectangle of the screen in
// pixels from its bottom-left, as cameras and canvases count them.
using Look = std::function<engine::Rect()>;
using Scene = std::function<Look(engine::Engine&)>;

// The screen after one frame, and the rectangle the test looked at in it
// (pixels from the top-left).
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::array<float, 4> box{};  // x, y, width, height
    std::string problems;        // why nothing was drawn, or the warnings and errors logged
    std::string notes;           // what the run had to say beside the picture

    std::array<int, 3> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The colour at a point of the box, in fractions of it from its top-left.
    std::array<int, 3> inBox(float fx, float fy) const {
        return at(static_cast<int>(box[0] + fx * box[2]), static_cast<int>(box[1] + fy * box[3]));
    }
};

class ProblemSink : public engine::LogSink {
public:
    std::string text;
    void write(engine::LogLevel level, std::string_view line) override {
        if (level >= engine::LogLevel::Warning) text += std::string(line) + "\n";
    }
};

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// What runs in the child, with the window open and the GL backend in the engine.
using Body = std::function<void(engine::Engine&, engine::GlRenderBackend&, Shot&)>;

// Runs `body` and sends what it put in the shot back to the parent.
[[noreturn]] void runInChild(int fd, const Body& body) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Shot shot;
    auto sink = std::make_shared<ProblemSink>();
    engine::Log::addSink(sink);
    std::string error;
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.resizable = false;
    options.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::open(options, error);
    std::unique_ptr<engine::GlRenderBackend> backend = window ? engine::GlRenderBackend::create() : nullptr;
    if (!window) shot.problems = "no window: " + error;
    if (window && !backend) shot.problems = "no backend: " + sink->text;
    if (backend) {
        engine::GlRenderBackend& gl = *backend;
        engine::Engine engine;
        engine::Display display(engine, std::move(backend));
        const glm::ivec2 drawable = window->drawableSize();
        engine.input().setScreenSize(drawable.x, drawable.y);
        body(engine, gl, shot);
        shot.problems = sink->text;
    }
    const uint32_t header[4] = {static_cast<uint32_t>(shot.width), static_cast<uint32_t>(shot.height),
                                static_cast<uint32_t>(shot.problems.size()), static_cast<uint32_t>(shot.notes.size())};
    bool ok = writeAll(fd, header, sizeof header) && writeAll(fd, shot.box.data(), sizeof(float) * 4) &&
              writeAll(fd, shot.problems.data(), shot.problems.size()) && writeAll(fd, shot.notes.data(), shot.notes.size()) &&
              writeAll(fd, shot.rgba.data(), shot.rgba.size());
    // No exit handlers: the window and the driver end with the process.
    _exit(ok ? 0 : 3);
}

Shot run(const Body& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runInChild(fds[1], body);
    }
    close(fds[1]);
    std::string bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Shot shot;
    uint32_t header[4];
    const size_t head = sizeof header + sizeof(float) * 4;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < head) {
        shot.problems = "the drawing process failed (status " + std::to_string(status) + ")";
        return shot;
    }
    std::memcpy(header, bytes.data(), sizeof header);
    std::memcpy(shot.box.data(), bytes.data() + sizeof header, sizeof(float) * 4);
    shot.width = static_cast<int>(header[0]);
    shot.height = static_cast<int>(header[1]);
    shot.problems = bytes.substr(head, header[2]);
    shot.notes = bytes.substr(head + header[2], header[3]);
    shot.rgba.assign(bytes.begin() + static_cast<std::ptrdiff_t>(head + header[2] + header[3]), bytes.end());
    return shot;
}

// Builds the scene, draws one frame and reads the screen.
Shot draw(const Scene& build) {
    return run([&](engine::Engine& engine, engine::GlRenderBackend& gl, Shot& shot) {
        const Look look = build(engine);
        engine.tick();
        gl.readPixels(shot.rgba, shot.width, shot.height);
        const engine::Rect r = look();
        shot.box = {r.x, static_cast<float>(shot.height) - r.yMax(), r.width, r.height};
    });
}

bool red(std::array<int, 3> c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; }
bool green(std::array<int, 3> c) { return c[1] > 200 && c[0] < 60 && c[2] < 60; }
bool blue(std::array<int, 3> c) { return c[2] > 200 && c[0] < 60 && c[1] < 60; }
bool grey(std::array<int, 3> c) {
    for (int v : c)
        if (v < 100 || v > 160) return false;
    return true;
}

std::string describe(std::array<int, 3> c) {
    return std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]);
}

struct RadarCase {
    const char* name;
    engine::Rect viewport;  // the minimap camera's, in fractions of its texture
    bool round;
    // Points of the image on the screen, from its top-left, and what each shows.
    struct Probe {
        float x, y;
        bool (*expected)(std::array<int, 3>);
        const char* what;
    };
    std::vector<Probe> probes;
};

class RenderTargetOnScreen : public ::testing::TestWithParam<RadarCase> {};

// A camera looks at a red square above a green one and draws them into a
// texture; a UI image shows that texture on the screen, where a grey camera of
// lower depth clears the screen. All in the same, first frame.
// A one-sided square facing -z, unlit, showing a colour or a picture.
engine::MeshRenderer& square(engine::Engine& engine, const char* name, glm::vec3 position, glm::vec2 size,
                             engine::Color colour, std::shared_ptr<engine::Texture> picture = nullptr) {
    auto& o = engine.world().createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles({-90, 0, 0});
    o.addComponent<engine::MeshFilter>(engine::MeshGenerator::plane(size.x, size.y));
    auto material = std::make_shared<engine::Material>(name, colour);
    material->setUnlit(true);
    if (picture) material->setMainTexture(std::move(picture));
    return o.addComponent<engine::MeshRenderer>(material);
}

// A camera on layer 9 only, 5 m before the origin, seeing 2 x 2 m, drawing
// into `target`; the red square above the green one in front of it.
engine::Camera& minimapOf(engine::Engine& engine, std::shared_ptr<engine::Texture> target) {
    square(engine, "Top", {0, 0.5f, 0}, {2, 1}, engine::Color(1, 0, 0)).gameObject().setLayer(9);
    square(engine, "Bottom", {0, -0.5f, 0}, {2, 1}, engine::Color(0, 1, 0)).gameObject().setLayer(9);
    auto& minimap = engine.world().createObject("Minimap").addComponent<engine::Camera>();
    minimap.transform().setPosition({0, 0, -5});
    minimap.projection = engine::Projection::Orthographic;
    minimap.orthographicSize = 1;
    minimap.cullingMask = 1u << 9;
    minimap.depth = 5;
    minimap.backgroundColor = engine::Color(0, 0, 1);
    minimap.targetTexture = std::move(target);
    return minimap;
}

// The screen's camera, of lower depth than the minimap, clearing to grey.
engine::Camera& screenCamera(engine::Engine& engine) {
    auto& main = engine.world().createObject("Main").addComponent<engine::Camera>();
    main.cullingMask = ~(1u << 9);
    main.backgroundColor = engine::Color(0.5f, 0.5f, 0.5f);
    return main;
}

TEST_P(RenderTargetOnScreen, ThePictureIsUprightWhereTheImageShowsIt) {
    const RadarCase& c = GetParam();
    const Shot shot = draw([&](engine::Engine& engine) -> Look {
        auto radar = engine::Texture::renderTarget("Radar", 64, 64);
        minimapOf(engine, radar).viewport = c.viewport;
        screenCamera(engine);
        auto& canvas = engine.world().createObject("Hud").addComponent<engine::Canvas>();
        auto& o = engine.world().createObject("RadarScreen", &canvas.transform());
        auto& rt = o.addComponent<engine::RectTransform>(glm::vec2(480, 480));
        auto& image = o.addComponent<engine::Image>();
        image.sprite = engine::Sprite::fromTexture(radar);
        image.round = c.round;
        return [&rt] {
            glm::vec3 corner[4];
            rt.worldCorners(corner);
            return engine::Rect::fromMinMax(glm::vec2(corner[0]), glm::vec2(corner[2]));
        };
    });
    ASSERT_EQ(shot.width, kWidth) << shot.problems;
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_EQ(shot.problems, "");
    ASSERT_GT(shot.box[2], 60.0f);
    for (const auto& p : c.probes) {
        const auto colour = shot.inBox(p.x, p.y);
        EXPECT_TRUE(p.expected(colour)) << p.what << " at " << p.x << ", " << p.y << " of the image: " << describe(colour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderTargetOnScreen,
    ::testing::Values(
        RadarCase{"WholeTexture",
                  {0, 0, 1, 1},
                  false,
                  {{0.5f, 0.2f, red, "red above"},
                   {0.05f, 0.05f, red, "red to the top corner"},
                   {0.5f, 0.8f, green, "green below"},
                   {0.95f, 0.95f, green, "green to the bottom corner"}}},
        // The camera keeps to the texture's lower half, which the image shows
        // as its lower half; the upper half was never drawn and is clear.
        RadarCase{"LowerHalfOfTheTexture",
                  {0, 0, 1, 0.5f},
                  false,
                  {{0.5f, 0.2f, grey, "the screen through the clear upper half"},
                   {0.5f, 0.6f, red, "red in the lower half's top"},
                   {0.5f, 0.9f, green, "green in the lower half's bottom"},
                   {0.1f, 0.75f, blue, "the camera's background beside the squares"}}},
        RadarCase{"RoundScreen",
                  {0, 0, 1, 1},
                  true,
                  {{0.04f, 0.04f, grey, "the screen outside the circle"},
                   {0.96f, 0.96f, grey, "the screen outside the circle"},
                   {0.5f, 0.1f, red, "red inside at the top"},
                   {0.5f, 0.9f, green, "green inside at the bottom"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mesh shows a camera's picture as it shows a picture from memory: the
// left square wears a 2 x 2 picture, red row above green row; the right one
// the minimap's texture of the red square above the green one.
TEST(RenderTargetOnAMesh, ShowsLikeAPictureFromMemory) {
    const Shot shot = draw([](engine::Engine& engine) -> Look {
        auto radar = engine::Texture::renderTarget("Radar", 64, 64);
        minimapOf(engine, radar);
        engine::Camera& main = screenCamera(engine);
        main.transform().setPosition({0, 0, -10});
        auto painted = engine::Texture::solid("Painted", engine::Color(0, 1, 0), 2, 2);
        painted->setPixel(0, 0, engine::Color(1, 0, 0));
        painted->setPixel(1, 0, engine::Color(1, 0, 0));
        painted->setFilter(engine::TextureFilter::Nearest);
        square(engine, "Painted", {-1.5f, 0, 0}, {2, 2}, engine::Color::white(), painted);
        square(engine, "Screen", {1.5f, 0, 0}, {2, 2}, engine::Color::white(), radar);
        return [&main] {
            // Both squares together: from (-2.5, -1) to (2.5, 1) at the origin.
            const glm::vec3 lo = main.worldToScreenPoint({-2.5f, -1, 0}), hi = main.worldToScreenPoint({2.5f, 1, 0});
            return engine::Rect::fromMinMax(glm::vec2(lo), glm::vec2(hi));
        };
    });
    ASSERT_EQ(shot.width, kWidth) << shot.problems;
    EXPECT_EQ(shot.problems, "");
    // Across the box the left square spans 0 to 0.4, the right one 0.6 to 1.
    for (float y : {0.2f, 0.8f}) {
        const auto left = shot.inBox(0.2f, y), right = shot.inBox(0.8f, y);
        EXPECT_TRUE(y < 0.5f ? red(left) : green(left)) << y << ": " << describe(left);
        EXPECT_EQ(left, right) << "at " << y << " down the squares";
    }
}

// A surface in the minimap's own view that wears the minimap's picture
// cannot read it while it is being drawn: it shows plain white there, and
// GL has nothing to complain of.
TEST(RenderTargetOnAMesh, ACameraSeesItsOwnPictureAsWhite) {
    const Shot shot = draw([](engine::Engine& engine) -> Look {
        auto radar = engine::Texture::renderTarget("Radar", 64, 64);
        minimapOf(engine, radar);
        square(engine, "Mirror", {0, 0, -1}, {1, 1}, engine::Color::white(), radar).gameObject().setLayer(9);
        screenCamera(engine);
        auto& canvas = engine.world().createObject("Hud").addComponent<engine::Canvas>();
        auto& o = engine.world().createObject("RadarScreen", &canvas.transform());
        auto& rt = o.addComponent<engine::RectTransform>(glm::vec2(480, 480));
        o.addComponent<engine::Image>().sprite = engine::Sprite::fromTexture(radar);
        return [&rt] {
            glm::vec3 corner[4];
            rt.worldCorners(corner);
            return engine::Rect::fromMinMax(glm::vec2(corner[0]), glm::vec2(corner[2]));
        };
    });
    ASSERT_EQ(shot.width, kWidth) << shot.problems;
    EXPECT_EQ(shot.problems, "");
    const auto middle = shot.inBox(0.5f, 0.5f);
    EXPECT_TRUE(middle[0] > 240 && middle[1] > 240 && middle[2] > 240) << describe(middle);
    EXPECT_TRUE(red(shot.inBox(0.5f, 0.1f))) << "the squares round it as before";
}

// Pictures and meshes unused for a few seconds leave the GPU; a render
// target stays while its texture lives, even unused, and goes with it.
TEST(RenderTargetOnTheGpu, LivesAsLongAsItsTexture) {
    const Shot shot = run([](engine::Engine& engine, engine::GlRenderBackend& gl, Shot& shot) {
        auto radar = engine::Texture::renderTarget("Radar", 32, 32);
        engine::Camera& minimap = minimapOf(engine, radar);
        engine.tick();
        auto count = [&] { shot.notes += std::to_string(gl.renderTargets()) + "/" + std::to_string(gl.uploadedMeshes()) + " "; };
        count();
        minimap.gameObject().setActive(false);
        engine.runFrames(400);
        count();
        minimap.targetTexture.reset();
        radar.reset();
        engine.tick();
        count();
    });
    EXPECT_EQ(shot.problems, "");
    EXPECT_EQ(shot.notes, "1/2 1/0 0/0 ") << "render targets / meshes on the GPU";
}

// Short of memory, the backend frees the GPU copies the last frame did not
// draw (here the hidden square's mesh and picture) and keeps the rest; the
// square shows again, uploaded anew, once it is back.
TEST(GpuCopies, LowMemoryFreesOnlyWhatTheLastFrameDidNotDraw) {
    const Shot shot = run([](engine::Engine& engine, engine::GlRenderBackend& gl, Shot& shot) {
        engine::Camera& main = screenCamera(engine);
        main.transform().setPosition({0, 0, -10});
        auto picture = [](engine::Color c) {
            auto t = engine::Texture::solid("Solid", c, 2, 2);
            t->setFilter(engine::TextureFilter::Nearest);
            return t;
        };
        square(engine, "Kept", {-1.5f, 0, 0}, {2, 2}, engine::Color::white(), picture(engine::Color(1, 0, 0)));
        auto& hidden = square(engine, "Hidden", {1.5f, 0, 0}, {2, 2}, engine::Color::white(), picture(engine::Color(0, 1, 0)));
        auto count = [&] { shot.notes += std::to_string(gl.uploadedMeshes()) + "/" + std::to_string(gl.uploadedTextures()) + " "; };
        engine.tick();
        count();
        hidden.gameObject().setActive(false);
        engine.tick();
        shot.notes += gl.releaseCaches() + " ";
        count();
        shot.notes += "[" + gl.releaseCaches() + "] ";
        hidden.gameObject().setActive(true);
        engine.tick();
        count();
        gl.readPixels(shot.rgba, shot.width, shot.height);
        const glm::vec3 lo = main.worldToScreenPoint({-2.5f, -1, 0}), hi = main.worldToScreenPoint({2.5f, 1, 0});
        const engine::Rect r = engine::Rect::fromMinMax(glm::vec2(lo), glm::vec2(hi));
        shot.box = {r.x, static_cast<float>(shot.height) - r.yMax(), r.width, r.height};
    });
    ASSERT_EQ(shot.width, kWidth) << shot.problems;
    EXPECT_EQ(shot.problems, "");
    EXPECT_EQ(shot.notes, "2/2 2 GPU copies, 0.0 MB 1/1 [] 2/2 ") << "meshes / textures on the GPU";
    const auto left = shot.inBox(0.2f, 0.5f), right = shot.inBox(0.8f, 0.5f);
    EXPECT_NE(red(left), red(right)) << describe(left) << " and " << describe(right);
    EXPECT_NE(green(left), green(right)) << describe(left) << " and " << describe(right);
}

// Runs whatever drawing it is given in its onGUI.
class Painter : public engine::Component {
public:
    std::function<void()> paint;
    void onGUI() override {
        if (paint) paint();
    }
};

// The HUD's way of drawing: one call samples many pictures. Ten columns of
// 32 pixels across the screen in nine distinct pictures: the ninth (column 8)
// opens a second draw call, in which column 9 shows column 1's picture again.
// Column 2 shows the minimap's picture, and a patch in column 1's picture is
// drawn over its middle in the same call: what is added later lies on top.
TEST(OverlayOnScreen, ManyPicturesInOneDrawCallEachShowWhereTheyWereDrawn) {
    using Rgb = std::array<int, 3>;
    auto solid = [](const Rgb& c) {
        auto t = engine::Texture::solid("Solid", engine::Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f));
        t->setFilter(engine::TextureFilter::Nearest);
        return t;
    };
    const Rgb tint{255, 204, 0}, magenta{255, 0, 255};
    // Columns 3 to 8.
    const std::vector<Rgb> columns = {{0, 255, 255}, {255, 128, 0}, {128, 0, 255}, {0, 128, 64}, {64, 64, 160}, {200, 200, 200}};
    const Shot shot = run([&](engine::Engine& engine, engine::GlRenderBackend& gl, Shot& shot) {
        auto radar = engine::Texture::renderTarget("Radar", 64, 64);
        minimapOf(engine, radar);
        screenCamera(engine);
        std::vector<std::shared_ptr<engine::Texture>> pictures;
        for (const Rgb& c : columns) pictures.push_back(solid(c));
        auto patch = solid(magenta);
        auto& painter = engine.world().createObject("Painter").addComponent<Painter>();
        painter.paint = [&] {
            auto column = [](int i) { return engine::Rect(32.0f * static_cast<float>(i), 0, 32, kHeight); };
            engine::Gui::setColor(engine::Color(tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f));
            engine::Gui::drawTexture(column(0), engine::Texture::white());
            engine::Gui::setColor(engine::Color::white());
            engine::Gui::drawTexture(column(1), patch);
            engine::Gui::drawTexture(column(2), radar);
            engine::Gui::drawTexture(engine::Rect(64, 100, 32, 40), patch);
            for (int i = 0; i < 6; ++i) engine::Gui::drawTexture(column(3 + i), pictures[static_cast<size_t>(i)]);
            engine::Gui::drawTexture(column(9), patch);
        };
        engine.tick();
        gl.readPixels(shot.rgba, shot.width, shot.height);
        for (const auto& b : engine.module<engine::RenderSystem>()->lastFrame().overlayBatches)
            shot.notes += std::to_string(b.textures.size()) + " ";
    });
    ASSERT_EQ(shot.width, kWidth) << shot.problems;
    EXPECT_EQ(shot.problems, "");
    EXPECT_EQ(shot.notes, "8 2 ") << "textures in each overlay draw call";
    struct Probe {
        int x, y;
        Rgb expected;
        const char* what;
    };
    std::vector<Probe> probes = {
        {16, 120, tint, "the tinted white column"},
        {48, 120, magenta, "the patch's picture as a column"},
        {80, 30, {255, 0, 0}, "the minimap's red above"},
        {80, 120, magenta, "the patch drawn over the minimap"},
        {80, 210, {0, 255, 0}, "the minimap's green below"},
        {304, 120, magenta, "the patch's picture again, in the second call"},
    };
    for (int i = 0; i < 6; ++i) probes.push_back({32 * (3 + i) + 16, 120, columns[static_cast<size_t>(i)], "a column of its own"});
    for (const Probe& p : probes) {
        const Rgb got = shot.at(p.x, p.y);
        bool close = true;
        for (int k = 0; k < 3; ++k) close = close && std::abs(got[k] - p.expected[k]) <= 3;
        EXPECT_TRUE(close) << p.what << " at " << p.x << ", " << p.y << ": " << describe(got) << ", not "
                           << describe(p.expected);
    }
}

}  // namespace

namespace shading {

// A lit floor 4 x 4 m at height 0, seen straight from above by an
// orthographic camera 2 m across; the sun shines straight down unless the
// case sets it otherwise.
struct Floor {
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Material> material;
};

Floor floorFromAbove(engine::Engine& engine, float sun) {
    auto& o = engine.world().createObject("Floor");
    o.addComponent<engine::MeshFilter>(engine::MeshGenerator::plane(4, 4));
    Floor f;
    f.material = std::make_shared<engine::Material>("Floor", engine::Color(0.8f, 0.8f, 0.8f));
    o.addComponent<engine::MeshRenderer>(f.material);
    auto& cam = engine.world().createObject("Eye").addComponent<engine::Camera>();
    cam.transform().setPosition({0, 10, 0});
    cam.transform().setEulerAngles({90, 0, 0});
    cam.projection = engine::Projection::Orthographic;
    cam.orthographicSize = 1;
    cam.backgroundColor = engine::Color(0, 0, 0);
    f.camera = &cam;
    engine.module<engine::RenderSystem>()->settings().ambientLight = engine::Color(0.1f, 0.1f, 0.1f);
    if (sun > 0) {
        auto& light = engine.world().createObject("Sun").addComponent<engine::Light>();
        light.transform().setEulerAngles({90, 0, 0});
        light.intensity = sun;
    }
    return f;
}

Look wholeScreen() {
    return [] { return engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}; };
}

int brightness(std::array<int, 3> c) { return c[0] + c[1] + c[2]; }

// A one-colour normal map whose bumps all lean along +u (or -u).
std::shared_ptr<engine::Texture> leaning(float towardsU) {
    const float len = std::sqrt(towardsU * towardsU + 1.0f);
    const auto byte = [](float v) { return std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f); };
    return engine::Texture::solid("Lean", engine::Color(byte(towardsU / len), 0.5f, byte(1.0f / len)), 4, 4);
}

// Normal maps are shaded: under a sun leaning over, a floor whose bumps lean
// towards the sun is brighter than a flat one and a floor leaning away darker.
TEST(MeshShading, NormalMapsTurnTheLight) {
    auto shade = [](float lean) {
        const Shot shot = draw([lean](engine::Engine& engine) -> Look {
            Floor f = floorFromAbove(engine, 1.0f);
            engine::Light::brightest()->transform().setEulerAngles({30, 90, 0});
            if (lean != 0) f.material->setTexture(engine::Material::kBumpMap, leaning(lean));
            return wholeScreen();
        });
        EXPECT_EQ(shot.problems, "");
        return shot.width == kWidth ? brightness(shot.inBox(0.5f, 0.5f)) : -1;
    };
    const int flat = shade(0), plus = shade(1.5f), minus = shade(-1.5f);
    ASSERT_GT(flat, 0);
    // One way round catches the sun, the other turns from it.
    EXPECT_GT(std::abs(plus - flat), 30) << plus << " vs flat " << flat;
    EXPECT_GT(std::abs(minus - flat), 30) << minus << " vs flat " << flat;
    EXPECT_TRUE((plus - flat) * (minus - flat) < 0) << "both leanings shade alike: " << plus << ", " << minus;
}

// A point light lights what is within its range and nothing beyond; a blob
// shadow darkens the floor under its caster, in the middle most.
TEST(MeshShading, PointLightsAndBlobShadows) {
    const Shot lit = draw([](engine::Engine& engine) -> Look {
        floorFromAbove(engine, 0.0f);
        auto& flash = engine.world().createObject("Flash").addComponent<engine::Light>();
        flash.kind = engine::LightKind::Point;
        flash.transform().setPosition({-1.0f, 0.5f, 0});
        flash.range = 1.2f;
        flash.intensity = 2.0f;
        return wholeScreen();
    });
    ASSERT_EQ(lit.width, kWidth) << lit.problems;
    EXPECT_EQ(lit.problems, "");
    // The camera sees x from -1.33 to 1.33 m: the flash stands over the left edge's near part.
    const int nearFlash = brightness(lit.inBox(0.15f, 0.5f)), far = brightness(lit.inBox(0.85f, 0.5f));
    EXPECT_GT(nearFlash, far + 150) << nearFlash << " vs " << far;

    const Shot shaded = draw([](engine::Engine& engine) -> Look {
        floorFromAbove(engine, 1.0f);
        auto& boat = engine.world().createObject("Boat").addComponent<engine::BlobShadow>();
        boat.transform().setPosition({0, 2, 0});
        boat.radius = 0.8f;
        boat.strength = 0.8f;
        boat.reach = 10.0f;
        return wholeScreen();
    });
    ASSERT_EQ(shaded.width, kWidth) << shaded.problems;
    const int middle = brightness(shaded.inBox(0.5f, 0.5f)), edge = brightness(shaded.inBox(0.95f, 0.5f));
    EXPECT_LT(middle * 2, edge) << middle << " vs " << edge;
}

// Under water the sun fades with depth: the same floor 60 m below the
// surface is darker than at the surface.
TEST(MeshShading, LightFadesWithDepth) {
    auto shade = [](float waterLevel) {
        const Shot shot = draw([waterLevel](engine::Engine& engine) -> Look {
            floorFromAbove(engine, 1.0f);
            auto& look = engine.module<engine::RenderSystem>()->settings();
            look.underwater = true;
            look.waterLevel = waterLevel;
            look.depthFade = 0.02f;
            return wholeScreen();
        });
        return shot.width == kWidth ? brightness(shot.inBox(0.5f, 0.5f)) : -1;
    };
    const int shallow = shade(0.0f), deep = shade(60.0f);
    ASSERT_GT(shallow, 0);
    EXPECT_LT(deep * 2, shallow) << deep << " vs " << shallow;
}

// Far into thick fog a glowing (added) surface fades to nothing, leaving the
// fogged scene behind it as it was; an ordinary surface takes the fog's colour.
TEST(MeshShading, FogFadesWhatIsAddedToTheView) {
    auto shade = [](engine::BlendMode blend) {
        const Shot shot = draw([blend](engine::Engine& engine) -> Look {
            Floor f = floorFromAbove(engine, 0.0f);
            f.material->setUnlit(true);
            f.material->setBlendMode(blend);
            auto& look = engine.module<engine::RenderSystem>()->settings();
            look.fog = true;
            look.fogMode = engine::FogMode::Linear;
            look.fogStart = 1.0f;
            look.fogEnd = 5.0f;  // the floor is 10 m off: all fog
            look.fogColor = engine::Color(0.6f, 0.6f, 0.6f);
            return wholeScreen();
        });
        EXPECT_EQ(shot.problems, "");
        return shot.width == kWidth ? brightness(shot.inBox(0.5f, 0.5f)) : -1;
    };
    EXPECT_LT(shade(engine::BlendMode::Additive), 12) << "the glow adds the fog's colour over the black behind it";
    EXPECT_GT(shade(engine::BlendMode::Opaque), 400) << "an ordinary surface takes the fog's colour";
}

}  // namespace shading

namespace sea {

using shading::brightness;

// A water grid 60 m across (and `depth` m along z) at height 0, with waves of the given height.
std::shared_ptr<engine::Material> water(engine::Engine& engine, float waveHeight, float depth = 60.0f) {
    auto& o = engine.world().createObject("Water");
    o.addComponent<engine::MeshFilter>(engine::MeshGenerator::plane(60, depth, 60));
    auto material = std::make_shared<engine::Material>("Water", engine::Color(0.1f, 0.3f, 0.4f, 0.8f));
    material->setShading(engine::Shading::Water);
    material->setBlendMode(engine::BlendMode::Transparent);
    // Travelling along x, so seen from the side the crests stand out along the screen.
    material->setWaves({waveHeight, 12.0f, 90.0f});
    o.addComponent<engine::MeshRenderer>(material);
    return material;
}

engine::Camera& eye(engine::Engine& engine, glm::vec3 at, glm::vec3 euler, engine::Color background) {
    auto& cam = engine.world().createObject("Eye").addComponent<engine::Camera>();
    cam.transform().setPosition(at);
    cam.transform().setEulerAngles(euler);
    cam.backgroundColor = background;
    return cam;
}

// The highest row (from the top) in each column that is not the black background.
std::vector<int> skyline(const Shot& shot) {
    std::vector<int> top;
    for (int x = 0; x < shot.width; x += 4) {
        int y = 0;
        while (y < shot.height && brightness(shot.at(x, y)) < 12) ++y;
        top.push_back(y);
    }
    return top;
}

// A strip of water 4 m deep seen from the side, nearly edge-on: still water
// is a flat band; waves raise crests along it, and a moment later the crests
// have moved on.
TEST(WaterSurface, VertexWavesRaiseTheGridAndMoveWithTime) {
    struct Case {
        float height;
        bool moves;
    };
    for (const Case c : {Case{0.0f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE("wave height " + std::to_string(c.height));
        const Shot shot = run([&](engine::Engine& engine, engine::GlRenderBackend& gl, Shot& shot) {
            water(engine, c.height, 4.0f);
            engine::Camera& cam = eye(engine, {0, 3.5f, -40}, {5, 0, 0}, engine::Color(0, 0, 0));
            cam.projection = engine::Projection::Orthographic;
            cam.orthographicSize = 4;
            engine.tick();
            Shot first;
            gl.readPixels(first.rgba, first.width, first.height);
            engine.runFrames(40);
            gl.readPixels(shot.rgba, shot.width, shot.height);
            // The earlier skyline goes back in the notes.
            for (int y : skyline(first)) shot.notes += std::to_string(y) + " ";
        });
        ASSERT_EQ(shot.width, kWidth) << shot.problems;
        EXPECT_EQ(shot.problems, "");
        std::vector<int> before;
        for (size_t at = 0, next; (next = shot.notes.find(' ', at)) != std::string::npos; at = next + 1)
            before.push_back(std::stoi(shot.notes.substr(at, next - at)));
        const std::vector<int> after = skyline(shot);
        ASSERT_EQ(before.size(), after.size());
        const auto [low, high] = std::minmax_element(after.begin(), after.end());
        ASSERT_LT(*high, kHeight) << "the water shows in every column";
        int moved = 0;
        for (size_t i = 0; i < after.size(); ++i) moved = std::max(moved, std::abs(after[i] - before[i]));
        if (c.moves) {
            // The longest wave's crest stands 0.55 m over the still water: 16 pixels.
            EXPECT_GT(*high - *low, 12) << "crests and troughs along the screen";
            EXPECT_GT(moved, 6) << "the crests move on";
        } else {
            EXPECT_LE(*high - *low, 1);
            EXPECT_EQ(moved, 0);
        }
    }
}

// Under water, the surface straight overhead lets the sky in; at a grazing
// angle, outside the window, it mirrors the murk and is much darker.
TEST(WaterSurface, FromBelowItIsBrightOverheadAndDarkAtAGrazingAngle) {
    auto look = [](float pitch) {
        const Shot shot = draw([pitch](engine::Engine& engine) -> Look {
            water(engine, 0.0f);
            auto& settings = engine.module<engine::RenderSystem>()->settings();
            settings.fogColor = engine::Color(0.05f, 0.2f, 0.3f);
            eye(engine, {0, -4, 0}, {pitch, 0, 0}, settings.fogColor).fieldOfView = 20.0f;
            return shading::wholeScreen();
        });
        EXPECT_EQ(shot.problems, "");
        return shot.width == kWidth ? brightness(shot.inBox(0.5f, 0.5f)) : -1;
    };
    const int overhead = look(-90.0f), steep = look(-60.0f), grazing = look(-20.0f);
    ASSERT_GT(grazing, 0) << "the surface is drawn at a grazing angle too";
    EXPECT_GT(overhead, 2 * grazing) << overhead << " overhead vs " << grazing << " grazing";
    EXPECT_GE(overhead, steep) << "brightest straight up";
    EXPECT_GT(steep, grazing);
}

// The sky dome is lighter at the horizon than overhead, and it lies behind
// whatever else is drawn, however near or far that is.
TEST(SkyDome, LighterAtTheHorizonThanOverheadAndBehindEverything) {
    auto look = [](float pitch, bool wall) {
        const Shot shot = draw([pitch, wall](engine::Engine& engine) -> Look {
            auto& sky = engine.world().createObject("Sky");
            sky.addComponent<engine::MeshFilter>(engine::MeshGenerator::sphere(1.0f, 16, 10));
            auto material = std::make_shared<engine::Material>("Sky");
            material->setShading(engine::Shading::Sky);
            sky.addComponent<engine::MeshRenderer>(material);
            eye(engine, {0, 0, 0}, {pitch, 0, 0}, engine::Color(0, 0, 0)).fieldOfView = 20.0f;
            // A red square 30 m ahead, far outside the unit sphere.
            if (wall) square(engine, "Wall", {0, 0, 30}, {8, 8}, engine::Color(1, 0, 0));
            return shading::wholeScreen();
        });
        EXPECT_EQ(shot.problems, "");
        return shot.width == kWidth ? shot.inBox(0.5f, 0.5f) : std::array<int, 3>{-1, -1, -1};
    };
    const auto horizon = look(-2.0f, false), zenith = look(-90.0f, false);
    ASSERT_GE(zenith[0], 0);
    EXPECT_GT(brightness(horizon), brightness(zenith) + 60) << describe(horizon) << " vs " << describe(zenith);
    EXPECT_GT(zenith[2], zenith[0] + 60) << "blue overhead: " << describe(zenith);
    EXPECT_TRUE(red(look(0.0f, true))) << "the wall in front of the sky";
}

}  // namespace sea
