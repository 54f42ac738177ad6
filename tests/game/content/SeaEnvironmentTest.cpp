/*
 * Drives a sea component through a headless engine and checks what it does to the camera and to
 * its own weather objects as the view moves. Each test hands a look to the fixture, which sets it
 * before the sea wakes, then places the eye relative to the water surface and reads the result
 * after two frames. Background colour, active weather parts and the light's place are all judged
 * from that one eye position.
 */
#include "content/blocks/SeaEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/player/SubmarineMovement.h"

namespace {

constexpr float kSurface = SubmarineMovement::kSurfaceHeight;

// The sea with a look set before it wakes, and the main camera, in a
// headless engine with a display.
struct Sea {
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    content::SeaEnvironment* sea = nullptr;
    engine::Camera* camera = nullptr;

    template <class Look>
    explicit Sea(Look look) {
        // The scope lasts to the end of the constructor, so the sea is still unwoken when the look
        // is applied on the last line; a look set after waking would not be the case these tests
        // describe.
        auto scope = engine.world().construct();
        engine::GameObject& eye = engine.world().createObject("Main Camera");
        eye.setTag(engine::Camera::kMainCameraTag);
        camera = &eye.addComponent<engine::Camera>();
        sea = &engine.world().createObject("Sea").addComponent<content::SeaEnvironment>();
        look(*sea);
    }
    // The move alone changes nothing yet: the frames run here let the sea read the new eye
    // position, so checks come after this call.
    void eyeAt(glm::vec3 at) {
        camera->transform().setPosition(at);
        engine.runFrames(2);
    }
    // Gives nullptr when the look made no such part, so callers assert on it before they use it.
    engine::GameObject* weather(const char* part) {
        engine::Transform* t = sea->transform().find(std::string("Weather/") + part);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST(SeaEnvironment, TheMurkTurnsToItsDeepColourWithDepth) {
    const engine::Color shallow(0.3f, 0.2f, 0.1f), deep(0.0f, 0.05f, 0.2f);
    Sea s([&](content::SeaEnvironment& sea) {
        sea.fogColor = shallow;
        sea.deepFogColor = deep;
        sea.depthFade = 0.05f;
    });
    EXPECT_EQ(engine::Engine::current().module<engine::RenderSystem>()->settings().deepFogColor, deep)
        << "the surfaces' fog fades to the same colour";
    struct Case {
        float depth;
        float keep;
    };
    // The share of shallow colour kept is exp(-depth * depthFade). With a fade of 0.05, a depth of
    // 20 gives exp(-1), about 0.37; 0.01 gives 0.9995, within the tolerance of 1; 400 gives
    // exp(-20), as good as nought.
    for (const Case c : {Case{0.01f, 1.0f}, Case{20.0f, std::exp(-1.0f)}, Case{400.0f, 0.0f}}) {
        SCOPED_TRACE(c.depth);
        s.eyeAt({0.0f, kSurface - c.depth, 0.0f});
        const engine::Color want = engine::Color::lerp(deep, shallow, c.keep);
        const engine::Color got = s.camera->backgroundColor;
        EXPECT_NEAR(got.r, want.r, 2e-3f);
        EXPECT_NEAR(got.g, want.g, 2e-3f);
        EXPECT_NEAR(got.b, want.b, 2e-3f);
    }
}

TEST(SeaEnvironment, RainFallsAboveTheWaterSiltHangsBelowAndBothFollowTheEye) {
    Sea s([](content::SeaEnvironment& sea) {
        sea.rain = 1.0f;
        sea.silt = 0.5f;
        sea.searchlight = 3.0f;
    });
    ASSERT_NE(s.weather("Rain"), nullptr);
    ASSERT_NE(s.weather("Silt"), nullptr);
    s.eyeAt({40.0f, kSurface - 6.0f, 10.0f});
    EXPECT_FALSE(s.weather("Rain")->activeSelf());
    EXPECT_TRUE(s.weather("Silt")->activeSelf());
    EXPECT_EQ(s.sea->transform().find("Weather")->position(), glm::vec3(40.0f, kSurface - 6.0f, 10.0f));
    auto* beam = s.weather("Searchlight")->getComponent<engine::Light>();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->kind, engine::LightKind::Point);
    // The eye stands at z = 10, so the light must lie beyond z = 25.
    EXPECT_GT(beam->transform().position().z, 10.0f + 15.0f) << "well ahead of the view, past the boat";

    s.eyeAt({40.0f, kSurface + 3.0f, 10.0f});
    EXPECT_TRUE(s.weather("Rain")->activeSelf());
    EXPECT_FALSE(s.weather("Silt")->activeSelf());
    // Rain was switched on only by the last move, so it gets some frames to emit before its
    // particles are counted.
    s.engine.runFrames(30);
    EXPECT_GT(s.weather("Rain")->getComponent<engine::ParticleSystem>()->particleCount(), 0);
}

TEST(SeaEnvironment, ACalmClearLookAddsNoWeather) {
    Sea s([](content::SeaEnvironment&) {});
    s.eyeAt({0.0f, kSurface - 5.0f, 0.0f});
    EXPECT_EQ(s.sea->transform().find("Weather"), nullptr);
}

}  // namespace
