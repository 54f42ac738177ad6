/*
 * Runs the renderer against a headless backend and checks what it recorded instead of looking at
 * an image. A test fills the engine's world with cameras and props, ticks the engine, then reads
 * the frame's passes with their draw lists, and the draw counts. Engine and renderer live in the
 * fixture, which GoogleTest builds anew for every test, so nothing carries over between them.
 * Set-up has to come before the tick it is meant to affect, because a pass shows the scene as that
 * tick gathered it. Draws are told apart by material name.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

// Counts its GUI calls, so a test sees that the renderer runs the GUI pass.
class GuiCounter : public engine::Component {
public:
    int calls = 0;
    void onGUI() override { ++calls; }
};

// The destructor body runs before the members are destroyed, so the module is taken out while
// engine and renderer both still exist. The members go in reverse order, the renderer before the
// engine; keep their declaration order.
struct RenderFixture : ::testing::Test {
    engine::Engine engine;
    engine::RenderSystem render{std::make_unique<engine::HeadlessRenderBackend>()};

    RenderFixture() { engine.addModule(render); }
    ~RenderFixture() override { engine.removeModule(render); }

    // With no rotation set, the camera looks along +z, so the default place at z = -10 has props
    // around the origin in view, 10 units ahead.
    engine::Camera& camera(const char* name, glm::vec3 position = {0, 0, -10}) {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<engine::Camera>();
    }
    // Without a material the prop gets a new one named after the object, which is how the tests
    // recognise its draw later. The mesh is a box of 12 triangles, and the triangle totals below
    // count on that.
    MeshRenderer& prop(const char* name, glm::vec3 position, std::shared_ptr<Material> material = nullptr) {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::MeshFilter>(engine::MeshGenerator::box());
        return o.addComponent<MeshRenderer>(material ? material : std::make_shared<Material>(name));
    }
    // Gives back a reference to the renderer's own last frame, not a copy. Read what you need from
    // it before ticking again.
    const engine::RenderFrame& frame() {
        engine.tick();
        return render.lastFrame();
    }
};

// The overlay camera is created first but has the higher depth, so the expected order can only
// come from depth and not from creation.
TEST_F(RenderFixture, EachCameraDrawsTheLayersOfItsMaskInDepthOrder) {
    auto& over = camera("Binoculars");
    over.depth = 5;
    over.clearFlags = engine::ClearFlags::DepthOnly;
    // Bit n of the mask stands for layer n: this camera sees layer 8 alone, and the main one below
    // sees all layers but 8. Each prop therefore lands in exactly one pass.
    over.cullingMask = 1u << 8;
    auto& main = camera("Main");
    main.cullingMask = ~(1u << 8);
    prop("Ship", {0, 0, 0});
    prop("Marker", {1, 0, 0}).gameObject().setLayer(8);

    const auto& f = frame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera, &main);
    EXPECT_EQ(f.passes[1].camera, &over);
    EXPECT_EQ(f.passes[1].clear, engine::ClearFlags::DepthOnly);
    ASSERT_EQ(f.passes[0].opaque.size(), 1u);
    EXPECT_EQ(f.passes[0].opaque[0].material->name(), "Ship");
    ASSERT_EQ(f.passes[1].opaque.size(), 1u);
    EXPECT_EQ(f.passes[1].opaque[0].material->name(), "Marker");
    EXPECT_EQ(render.lastStats().drawCalls, 2);
    // Two boxes of 12 triangles, each drawn by one camera.
    EXPECT_EQ(render.lastStats().triangles, 24);
}

// The radar: cameras that draw into pictures go before those that draw on
// the screen, whatever their depth, lowest depth first among them.
TEST_F(RenderFixture, CamerasIntoTexturesArePassedFirstWithTheTexturesViewport) {
    auto& screen = camera("Main");
    // The lowest depth of the three, so sorting by depth alone would put the screen first and fail
    // the order checked below.
    screen.depth = -5;
    screen.cullingMask = ~(1u << 9);
    auto radar = engine::Texture::renderTarget("Radar", 256, 128);
    auto& minimap = camera("Minimap", {0, 40, 0});
    // Pitched 90 degrees from 40 units up, the camera looks straight down on the props at the
    // origin.
    minimap.transform().setEulerAngles({90, 0, 0});
    minimap.depth = 3;
    minimap.cullingMask = 1u << 9;
    minimap.viewport = engine::Rect(0.5f, 0, 0.5f, 1);  // the texture's right half
    minimap.targetTexture = radar;
    auto& lens = camera("Lens");
    lens.depth = 1;
    lens.targetTexture = engine::Texture::renderTarget("Lens", 64, 64);
    prop("Ship", {0, 0, 0});
    prop("Blip", {0, 0, 0}).gameObject().setLayer(9);

    const auto& f = frame();
    ASSERT_EQ(f.passes.size(), 3u);
    // Lens (depth 1) and minimap (depth 3) draw into textures and so precede the screen (depth
    // -5).
    EXPECT_EQ(f.passes[0].camera, &lens);
    EXPECT_EQ(f.passes[1].camera, &minimap);
    EXPECT_EQ(f.passes[2].camera, &screen);
    EXPECT_EQ(f.passes[1].target, radar);
    EXPECT_EQ(f.passes[0].target, lens.targetTexture);
    EXPECT_EQ(f.passes[2].target, nullptr);

    const engine::CameraPass& map = f.passes[1];
    // The viewport is given as fractions and recorded in pixels of the target: x = 0.5 * 256 =
    // 128, width = 0.5 * 256 = 128, height = 1 * 128 = 128. That makes a square, hence the aspect
    // of 1.0 in the next check.
    EXPECT_EQ(map.viewport, engine::Rect(128, 0, 128, 128)) << "texture pixels, not screen pixels";
    EXPECT_EQ(map.projection, minimap.projectionMatrix(1.0f)) << "the proportions of the texture's half, not the screen's";
    ASSERT_EQ(map.opaque.size(), 1u);
    EXPECT_EQ(map.opaque[0].material->name(), "Blip");
    ASSERT_EQ(f.passes[2].opaque.size(), 1u);
    EXPECT_EQ(f.passes[2].opaque[0].material->name(), "Ship");
    EXPECT_EQ(f.passes[2].viewport, engine::Rect(0, 0, 1280, 800));
    EXPECT_EQ(f.passes[0].opaque.size(), 2u) << "the lens sees every layer";

    const engine::RenderStats& stats = render.lastStats();
    EXPECT_EQ(stats.cameras, 3);
    EXPECT_EQ(stats.targetPasses, 2);
    // One blip in the minimap, one ship on the screen and both props in the lens make 4 draws, and
    // 4 * 12 = 48 triangles.
    EXPECT_EQ(stats.meshDraws, 4) << "draws into textures count as the real draws they are";
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_EQ(stats.triangles, 48);
}

// A texture with ordinary pixels cannot be drawn into, so the camera falls back to the whole
// screen. It is then sorted by depth among the screen cameras, and -1 puts it before the main one.
TEST_F(RenderFixture, ATargetThatIsNoRenderTargetLeavesTheCameraOnTheScreenWithOneWarning) {
    testing_support::LogCapture log;
    auto& main = camera("Main");
    auto& odd = camera("Odd");
    odd.depth = -1;
    odd.targetTexture = engine::Texture::solid("Paint", engine::Color::white(), 8, 8);
    // An extra frame with the same wrong target, so that the count of 1 below proves the warning
    // is not repeated each frame.
    frame();
    const auto& f = frame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera, &odd);
    EXPECT_EQ(f.passes[0].target, nullptr);
    EXPECT_EQ(f.passes[0].viewport, engine::Rect(0, 0, 1280, 800));
    EXPECT_EQ(f.passes[1].camera, &main);
    EXPECT_EQ(log->count("Camera 'Odd': texture 'Paint' is not a render target"), 1u);
    EXPECT_EQ(render.lastStats().targetPasses, 0);
}

TEST_F(RenderFixture, OnlyActiveEnabledRenderersInViewAreDrawn) {
    camera("Main");
    prop("Visible", {0, 0, 0});
    // The camera stands at z = -10, so this box is 20 units behind it.
    prop("Behind", {0, 0, -30});
    prop("Hidden", {0, 0, 0}).gameObject().setActive(false);
    prop("Disabled", {0, 0, 0}).setEnabled(false);
    auto& noMesh = prop("NoMesh", {0, 0, 0});
    noMesh.getComponent<engine::MeshFilter>()->setSharedMesh(nullptr);

    const auto& f = frame();
    ASSERT_EQ(f.passes.size(), 1u);
    ASSERT_EQ(f.passes[0].opaque.size(), 1u);
    EXPECT_EQ(f.passes[0].opaque[0].material->name(), "Visible");
    // Only the box out of view counts as culled. The inactive, disabled and meshless props are
    // left out without being counted.
    EXPECT_EQ(f.passes[0].culled, 1) << "the box behind the camera is culled";
}

// The glass props are created near, far, middle, so neither creation order nor its reverse would
// pass for sorting by depth.
TEST_F(RenderFixture, TransparentSurfacesComeAfterOpaqueOnesFarToNear) {
    camera("Main");
    auto glass = [](const char* n) {
        auto m = std::make_shared<Material>(n, engine::Color(1, 1, 1, 0.5f));
        m->setBlendMode(engine::BlendMode::Transparent);
        return m;
    };
    prop("Near", {0, 0, 2}, glass("Near"));
    prop("Far", {0, 0, 20}, glass("Far"));
    prop("Middle", {0, 0, 8}, glass("Middle"));
    // Farther away than all the glass, yet it belongs to the opaque list: the split by blend mode
    // comes before any sorting by distance.
    prop("Wall", {0, 0, 30});
    // at() throws when there is no pass, so a missing camera pass fails the test instead of
    // reading past the end of the list.
    const auto& pass = frame().passes.at(0);
    ASSERT_EQ(pass.opaque.size(), 1u);
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_EQ(pass.transparent[0].material->name(), "Far");
    EXPECT_EQ(pass.transparent[1].material->name(), "Middle");
    EXPECT_EQ(pass.transparent[2].material->name(), "Near");
    // Depth is measured from the camera: 2 - (-10) = 12.
    EXPECT_FLOAT_EQ(pass.transparent[2].viewDepth, 12.0f);
}

TEST_F(RenderFixture, MaterialIPaintsSubMeshIAndExtraOnesAreIgnored) {
    camera("Main");
    auto& r = prop("Two", {0, 0, 0});
    auto mesh = std::make_shared<engine::Mesh>();
    // Four corners of a square, cut into two triangles. The second argument of setIndices is the
    // sub-mesh, so each triangle can have its own material.
    mesh->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh->setIndices({0, 1, 2}, 0);
    mesh->setIndices({1, 3, 2}, 1);
    r.getComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    // Three materials for two sub-meshes: the third has nothing to paint and must not produce a
    // draw.
    r.setSharedMaterials({std::make_shared<Material>("Paint"), std::make_shared<Material>("Glass"),
                          std::make_shared<Material>("Spare")});
    const auto& draws = frame().passes.at(0).opaque;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].subMesh, 0u);
    EXPECT_EQ(draws[0].material->name(), "Paint");
    EXPECT_EQ(draws[1].subMesh, 1u);
    EXPECT_EQ(draws[1].material->name(), "Glass");
}

// The first call of material() replaces the renderer's shared material with a private copy, and
// later calls return that copy. Changes made through it must not reach other renderers that use
// the original.
TEST_F(RenderFixture, MaterialGivesTheRendererItsOwnCopyOnce) {
    auto shared = std::make_shared<Material>("Track");
    auto& left = prop("Left", {0, 0, 0}, shared);
    auto& right = prop("Right", {0, 0, 0}, shared);
    auto own = left.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(left.material(), own) << "the copy is made once";
    own->setTextureOffset(Material::kMainTex, {0.5f, 0});
    own->setTextureOffset(Material::kBumpMap, {0.25f, 0});
    EXPECT_EQ(shared->textureOffset(Material::kMainTex), glm::vec2(0));
    EXPECT_EQ(right.sharedMaterial(), shared);
    // After the copy is made, sharedMaterial() of this renderer returns the copy too, so the
    // offset set through own is visible here.
    EXPECT_EQ(left.sharedMaterial()->textureOffset(Material::kBumpMap), glm::vec2(0.25f, 0));
    EXPECT_EQ(own->name(), "Track");
}

TEST_F(RenderFixture, PassesCarryFogAndLightAndASceneLoadClearsTheFog) {
    // The fog is set inside the scene's own load function and is still there in the next frame, so
    // the clearing on load has to happen before this function runs, not after.
    engine.registerScene("Sea", [this](engine::Engine&) {
        camera("Main");
        render.settings().fog = true;
        render.settings().fogColor = engine::Color(0, 0.2f, 0.3f);
    });
    engine.registerScene("Dock", [this](engine::Engine&) { camera("Main"); });
    engine.loadSceneNow("Sea");
    auto& sun = engine.world().createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});
    sun.addComponent<engine::Light>().intensity = 0.7f;

    const auto& pass = frame().passes.at(0);
    EXPECT_TRUE(pass.settings.fog);
    EXPECT_EQ(pass.settings.fogColor, engine::Color(0, 0.2f, 0.3f));
    ASSERT_TRUE(pass.light.present);
    EXPECT_NEAR(pass.light.direction.y, -1.0f, 1e-5f) << "pitched 90 degrees, the light shines down";
    EXPECT_FLOAT_EQ(pass.light.intensity, 0.7f);

    render.settings().fog = false;
    EXPECT_FALSE(frame().passes.at(0).settings.fog) << "the game switches fog per frame";
    // Fog is switched on again so that the last check proves the load of the second scene cleared
    // it. Without this line the fog would be off already.
    render.settings().fog = true;
    engine.loadSceneNow("Dock");
    EXPECT_FALSE(frame().passes.at(0).settings.fog);
}

// The look belongs to the renderer of one engine: fog set in one run is not
// in the first frame of the next, which has loaded no scene yet.
TEST(RenderSystem, TheLookOfOneEngineDoesNotReachTheNext) {
    // The foggy run goes first. If the settings were shared between engines, the second round
    // would find fog before setting any.
    for (bool fogged : {true, false}) {
        engine::Engine engine;
        engine::RenderSystem render{std::make_unique<engine::HeadlessRenderBackend>()};
        engine.addModule(render);
        engine.world().createObject("Main").addComponent<engine::Camera>();
        EXPECT_FALSE(render.settings().fog);
        render.settings().fog = fogged;
        engine.tick();
        EXPECT_EQ(render.lastFrame().passes.at(0).settings.fog, fogged);
    }
}

// With no camera there are no passes, but the frame still counts, the GUI still runs and the
// screen size is still recorded.
TEST_F(RenderFixture, TheGuiPassRunsEveryFrameEvenWithoutACamera) {
    auto& counter = engine.world().createObject("Hud").addComponent<GuiCounter>();
    engine.runFrames(3);
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(render.framesRendered(), 3);
    EXPECT_TRUE(render.lastFrame().passes.empty());
    EXPECT_EQ(render.lastFrame().screen, glm::ivec2(1280, 800));
}

TEST_F(RenderFixture, ParticlesDrawAsOneBlendedMeshPerCamera) {
    camera("Main");
    camera("Second").depth = 1;
    auto& fx = engine.world().createObject("Smoke").addComponent<engine::ParticleSystem>();
    // A burst of 5 with no steady rate fixes the number of particles. Each is a square of two
    // triangles, which gives the 10 below.
    fx.burstCount = 5;
    fx.rateOverTime = 0;
    frame();
    const auto& f = frame();
    ASSERT_EQ(f.passes.size(), 2u);
    for (const auto& pass : f.passes) {
        ASSERT_EQ(pass.transparent.size(), 1u);
        EXPECT_EQ(pass.transparent[0].mesh->triangleCount(), 10u);
        EXPECT_TRUE(pass.transparent[0].material->isTransparent());
    }
    EXPECT_NE(f.passes[0].transparent[0].mesh, f.passes[1].transparent[0].mesh)
        << "each camera faces the squares its own way";
}

TEST_F(RenderFixture, EffectsThatLookAlikeShareOneDrawAndThoseOutOfViewDrawNone) {
    camera("Main");  // at z = -10, looking along +z
    // Each effect lets out exactly 3 particles and no more, so triangle counts show which effects
    // went into which draw.
    auto effect = [&](const char* name, glm::vec3 at, engine::ParticleSprite sprite,
                      bool glow = false) -> engine::ParticleSystem& {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        auto& fx = o.addComponent<engine::ParticleSystem>();
        fx.burstCount = 3;
        fx.rateOverTime = 0;
        fx.sprite = sprite;
        fx.glow = glow;
        return fx;
    };
    // A dive lets out a new puff of bubbles at each touch of the throttle.
    for (int i = 0; i < 12; ++i) effect("Bubbles", {0.2f * static_cast<float>(i), 0, 0}, engine::ParticleSprite::Bubble);
    effect("Smoke", {0, 2, 5}, engine::ParticleSprite::Puff);
    // The glow flag is what keeps this effect apart: it blends additively and cannot share a draw
    // with the ordinarily blended ones, whereas bubbles and smoke share one despite their
    // different sprites.
    effect("Flash", {0, 1, 8}, engine::ParticleSprite::Spark, true);
    effect("Behind", {0, 0, -30}, engine::ParticleSprite::Puff);
    frame();
    const auto& pass = frame().passes.at(0);
    ASSERT_EQ(pass.transparent.size(), 2u) << "the bubbles and smoke in one draw, the flash in another; the one behind in none";
    for (const auto& d : pass.transparent) {
        // The blend mode identifies the draw, so the check does not depend on order. Flash: 3
        // particles * 2 triangles = 6. The rest: 12 bubble effects and one smoke make 13 * 3 * 2 =
        // 78.
        const bool added = d.material->blendMode() == engine::BlendMode::Additive;
        EXPECT_EQ(d.mesh->triangleCount(), added ? 3u * 2u : 13u * 3u * 2u);
    }
    EXPECT_GE(pass.culled, 1);
    // The far one first, as blended surfaces are drawn.
    EXPECT_GT(pass.transparent[0].viewDepth, pass.transparent[1].viewDepth);
}

}  // namespace
