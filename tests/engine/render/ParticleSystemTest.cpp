#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"

namespace {

using engine::ParticleSystem;

struct ParticleFixture : ::testing::Test {
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& object = engine.world().createObject("Blast");
    ParticleSystem& fx = object.addComponent<ParticleSystem>();
};

TEST_F(ParticleFixture, EmitsWhilePlayingAndStopsOnStop) {
    fx.rateOverTime = 30;
    fx.startLifetime = 10;
    engine.runFrames(60);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_NEAR(fx.particleCount(), 30, 1);
    fx.stop();
    engine.runFrames(30);
    EXPECT_NEAR(fx.particleCount(), 30, 1) << "stopping ends emission, not the particles in flight";
    fx.stop(true);
    EXPECT_EQ(fx.particleCount(), 0);
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleFixture, ParticlesFlyFallAndDieOfAge) {
    fx.rateOverTime = 0;
    fx.burstCount = 1;
    fx.coneAngle = 0;
    fx.shapeRadius = 0;
    fx.startSpeed = 3;
    fx.gravityModifier = 1;
    fx.startLifetime = 0.5f;
    fx.looping = false;
    fx.duration = 5;
    fx.stop(true);  // only the particle emitted by hand
    fx.emit(1);
    fx.simulate(0.25f);
    engine::ParticleQuads quads;
    fx.appendQuads(glm::quat(1, 0, 0, 0), glm::vec3(0, 0, -10), quads);
    ASSERT_EQ(quads.positions.size(), 4u);
    // Straight up at 3 m/s, gravity adding 9.81 x 0.25 m/s down in one step.
    EXPECT_NEAR(0.5f * (quads.positions[0].y + quads.positions[2].y), (3.0f - 9.81f * 0.25f) * 0.25f, 1e-4f);
    fx.simulate(0.3f);
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleFixture, AFinishedEffectRemovesItsObjectOnceItsLastParticleDies) {
    object.setActive(false);
    fx.looping = false;
    fx.duration = 0.5f;
    fx.rateOverTime = 20;
    fx.startLifetime = 0.5f;
    fx.stopAction = engine::ParticleStopAction::Destroy;
    object.setActive(true);  // plays on enable
    engine::Ref<engine::GameObject> ref(&object);
    engine.runFrames(40);  // emission ends at 0.5 s
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(ref.get());
    engine.runFrames(40);  // the last particles die by 1.0 s
    EXPECT_FALSE(ref.get());
}

TEST_F(ParticleFixture, AnEffectStoppedEmptyIsRemovedAtOnce) {
    fx.stopAction = engine::ParticleStopAction::Disable;
    fx.rateOverTime = 0;
    engine.runFrames(2);
    fx.stop();
    engine.runFrames(1);
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace

namespace {

using engine::Color;
using engine::ParticleQuads;
using engine::ParticleRenderMode;
using engine::ParticleSprite;

// One particle, born at the object's origin with no spread, for the layout tests.
struct OneParticle : ParticleFixture {
    OneParticle() {
        fx.rateOverTime = 0;
        fx.coneAngle = 0;
        fx.shapeRadius = 0;
        fx.startLifetime = 10;
        fx.stop(true);
    }
    ParticleQuads quads(const glm::quat& view, const glm::vec3& eye) {
        ParticleQuads q;
        fx.appendQuads(view, eye, q);
        return q;
    }
};

TEST_F(ParticleFixture, ColourAndSizeFollowTheirKeysOverLife) {
    fx.colorOverLifetime = {{0.2f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
    fx.sizeOverLifetime = {{0.0f, 0.5f}, {0.25f, 2.0f}, {1.0f, 3.0f}};
    struct Case {
        float t;
        glm::vec4 colour;
        float size;
    };
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}, 0.5f},        // before the first key it holds
        {0.35f, {0.5f, 0.5f, 0, 1}, 2.4f},  // half way between the first two colour keys
        {0.5f, {0, 1, 0, 1}, 2.6667f},
        {0.75f, {0, 0.5f, 0.5f, 0.5f}, 2.6667f + 0.3333f},
        {1.0f, {0, 0, 1, 0}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const glm::vec4 got = fx.colorAt(c.t).toVec4();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.colour[i], 1e-4f);
    }
    // Size keys: 0.5 -> 2 over the first quarter, then 2 -> 3.
    EXPECT_NEAR(fx.sizeFactorAt(0.125f), 1.25f, 1e-4f);
    EXPECT_NEAR(fx.sizeFactorAt(0.625f), 2.5f, 1e-4f);
    EXPECT_NEAR(fx.sizeFactorAt(1.0f), 3.0f, 1e-4f);
    // Without keys the two-colour fade and the end size still hold.
    fx.colorOverLifetime.clear();
    fx.sizeOverLifetime.clear();
    fx.endSizeFactor = 3.0f;
    EXPECT_NEAR(fx.sizeFactorAt(0.5f), 2.0f, 1e-4f);
    EXPECT_NEAR(fx.colorAt(0.5f).a, 0.5f, 1e-4f);
}

TEST_F(OneParticle, TheSquaresAreDrawnWithTheirAgesColourAndSize) {
    fx.startSize = 1.0f;
    fx.colorOverLifetime = {{0.0f, Color(1, 1, 1, 0)}, {0.5f, Color(1, 0.5f, 0, 1)}, {1.0f, Color(0, 0, 0, 0)}};
    fx.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 3.0f}};
    fx.emit(1);
    fx.simulate(5.0f);  // half its life
    ParticleQuads q = quads(glm::quat(1, 0, 0, 0), {0, 0, -10});
    ASSERT_EQ(q.colors.size(), 4u);
    EXPECT_NEAR(q.colors[0].g, 0.5f, 1e-3f);
    EXPECT_NEAR(q.colors[0].a, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(q.positions[2] - q.positions[0]), 2.0f * std::sqrt(2.0f), 1e-3f) << "twice its size at half life";
}

TEST_F(OneParticle, AStretchedSquareRunsAlongTheFlightAsTheCameraSeesIt) {
    fx.renderMode = ParticleRenderMode::Stretched;
    fx.startSize = 0.2f;
    fx.lengthScale = 0.1f;
    fx.startSpeed = 10.0f;
    fx.direction = {1, 0, 1};  // across the view and away from the camera, which looks along +z
    fx.emit(1);
    ParticleQuads q = quads(glm::quat(1, 0, 0, 0), {0, 0, -10});
    ASSERT_EQ(q.positions.size(), 4u);
    // Corner 0 to 1 runs along the flight, 0 to 3 across it.
    const glm::vec3 along = q.positions[1] - q.positions[0], across = q.positions[3] - q.positions[0];
    EXPECT_NEAR(glm::normalize(along).x, 1.0f, 1e-4f) << "the flight as seen on the screen: +x";
    EXPECT_NEAR(glm::length(along), 0.2f + 10.0f * 0.1f, 1e-3f) << "its size and a tenth of a second of flight";
    EXPECT_NEAR(glm::length(across), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::dot(along, across), 0.0f, 1e-5f);
    // Flying straight at the camera it shows as a plain square.
    fx.clear();
    fx.direction = {0, 0, -1};
    fx.emit(1);
    q = quads(glm::quat(1, 0, 0, 0), {0, 0, -10});
    EXPECT_NEAR(glm::length(q.positions[1] - q.positions[0]), 0.2f, 1e-4f);
}

TEST_F(OneParticle, FlatSquaresLieOnTheirHeightAndEverySquareFacesTheEye) {
    fx.startSize = 1.0f;
    fx.startRotation = 30.0f;
    fx.startSpeed = 2.0f;
    fx.direction = {0, 1, 1};
    object.transform().setPosition({0, 5, 0});
    // The camera looks along +z, a little above it, down at 45 degrees, or up at 45 degrees.
    const glm::quat level(1, 0, 0, 0);
    const glm::quat down = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    const glm::quat up = glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0));
    const std::pair<glm::quat, glm::vec3> views[] = {{level, {0, 6, -10}}, {down, {0, 15, -10}}, {up, {0, -5, -10}}};
    for (ParticleRenderMode mode : {ParticleRenderMode::Billboard, ParticleRenderMode::Stretched, ParticleRenderMode::Flat}) {
        fx.renderMode = mode;
        fx.clear();
        fx.emit(1);
        fx.simulate(0.5f);
        for (const auto& [view, eye] : views) {
            SCOPED_TRACE(static_cast<int>(mode));
            SCOPED_TRACE(eye.y);
            ParticleQuads q = quads(view, eye);
            ASSERT_EQ(q.positions.size(), 4u);
            const glm::vec3 centre = 0.25f * (q.positions[0] + q.positions[1] + q.positions[2] + q.positions[3]);
            // Clockwise as the camera sees them: this cross points at the eye,
            // as the renderer's front faces are wound.
            const glm::vec3 n = glm::cross(q.positions[1] - q.positions[0], q.positions[2] - q.positions[0]);
            EXPECT_GT(glm::dot(n, eye - centre), 0.0f);
            if (mode == ParticleRenderMode::Flat) {
                for (const glm::vec3& p : q.positions) EXPECT_NEAR(p.y, 5.0f, 1e-4f) << "flat, at its birth height";
                EXPECT_NEAR(glm::length(q.positions[2] - q.positions[0]), std::sqrt(2.0f), 1e-4f);
            }
        }
    }
}

TEST(ParticleSprites, EachPictureHasItsShapeInAlpha) {
    auto alpha = [](ParticleSprite s, float x, float y) {  // x, y from -1 to 1 across the picture
        auto t = ParticleSystem::spriteTexture(s);
        const int px = std::clamp(static_cast<int>((x + 1) * 0.5f * t->width()), 0, t->width() - 1);
        const int py = std::clamp(static_cast<int>((y + 1) * 0.5f * t->height()), 0, t->height() - 1);
        return t->pixel(px, py).a;
    };
    for (ParticleSprite s : {ParticleSprite::SoftDot, ParticleSprite::Bubble, ParticleSprite::Puff, ParticleSprite::Spark,
                             ParticleSprite::Chunk}) {
        SCOPED_TRACE(static_cast<int>(s));
        EXPECT_LT(alpha(s, -0.99f, -0.99f), 0.02f) << "the corners are clear";
        EXPECT_LT(alpha(s, 0.99f, 0.0f), 0.1f) << "and so is the edge";
        EXPECT_EQ(ParticleSystem::spriteTexture(s)->pixel(32, 32).r, 1.0f) << "white, for the particle's colour";
    }
    // A bubble is clear in the middle and bright at its rim, with a glint up and to the left.
    EXPECT_LT(alpha(ParticleSprite::Bubble, 0.0f, 0.0f), 0.25f);
    EXPECT_GT(alpha(ParticleSprite::Bubble, 0.0f, 0.87f), 0.6f);
    EXPECT_GT(alpha(ParticleSprite::Bubble, -0.38f, -0.38f), 0.9f);
    EXPECT_LT(alpha(ParticleSprite::Bubble, 0.38f, 0.38f), 0.3f);
    // A spark and a chunk are solid at the heart; a dot fades all the way out.
    EXPECT_GT(alpha(ParticleSprite::Spark, 0.0f, 0.0f), 0.95f);
    EXPECT_GT(alpha(ParticleSprite::Chunk, 0.0f, 0.0f), 0.95f);
    EXPECT_GT(alpha(ParticleSprite::SoftDot, 0.0f, 0.0f), alpha(ParticleSprite::SoftDot, 0.5f, 0.0f));
    // A puff is lumpy: along a ring its alpha varies, and it thins outwards on the whole.
    float lo = 1, hi = 0, inner = 0, outer = 0;
    for (int i = 0; i < 32; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 32.0f;
        const float v = alpha(ParticleSprite::Puff, 0.4f * std::cos(a), 0.4f * std::sin(a));
        lo = std::min(lo, v), hi = std::max(hi, v);
        inner += v;
        outer += alpha(ParticleSprite::Puff, 0.75f * std::cos(a), 0.75f * std::sin(a));
    }
    EXPECT_GT(hi - lo, 0.15f);
    EXPECT_GT(inner, outer);
}

TEST_F(OneParticle, RangesPickEachParticlesOwnValueWithinThem) {
    fx.startSize = {0.2f, 0.6f};
    fx.startLifetime = {1.0f, 2.0f};
    fx.emit(40);
    ParticleQuads q = quads(glm::quat(1, 0, 0, 0), {0, 0, -10});
    float smallest = 1, largest = 0;
    for (size_t i = 0; i < q.positions.size(); i += 4) {
        const float side = glm::length(q.positions[i + 3] - q.positions[i]);
        smallest = std::min(smallest, side), largest = std::max(largest, side);
    }
    EXPECT_GE(smallest, 0.2f - 1e-4f);
    EXPECT_LE(largest, 0.6f + 1e-4f);
    EXPECT_GT(largest - smallest, 0.2f) << "spread over the range, not one value";
    fx.simulate(0.99f);
    EXPECT_EQ(fx.particleCount(), 40);
    fx.simulate(0.5f);
    EXPECT_GT(fx.particleCount(), 5);
    EXPECT_LT(fx.particleCount(), 35) << "lifetimes spread between 1 and 2 s";
    fx.simulate(0.52f);
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(OneParticle, BubblesRiseToACeilingAndBurstThere) {
    fx.startSpeed = 0.0f;
    fx.gravityModifier = -0.1f;
    fx.drag = 1.0f;
    fx.wobble = 0.5f;
    fx.ceiling = 1.0f;
    fx.emit(3);
    fx.simulate(0.5f);
    ASSERT_EQ(fx.particleCount(), 3);
    ParticleQuads q = quads(glm::quat(1, 0, 0, 0), {0, 0, -10});
    const glm::vec3 centre = 0.5f * (q.positions[0] + q.positions[2]);
    EXPECT_GT(centre.y, 0.0f) << "rising";
    EXPECT_GT(std::abs(centre.x) + std::abs(centre.z), 0.01f) << "swaying";
    for (int i = 0; i < 60; ++i) fx.simulate(0.1f);
    EXPECT_EQ(fx.particleCount(), 0) << "gone at the surface, long before their ten seconds";
}

TEST_F(ParticleFixture, ATrailIsLaidByDistanceAndItsFirstBurstLeavesFromWhereItStarted) {
    object.setActive(false);
    fx.rateOverTime = 0;
    fx.rateOverDistance = 2.0f;
    fx.burstCount = 1;
    fx.duration = 100;  // one burst only
    fx.startSpeed = 0;
    fx.shapeRadius = 0;
    fx.startLifetime = 100;
    fx.maxParticles = 1000;
    object.transform().setPosition({0, 0, 0});
    object.setActive(true);
    object.transform().setPosition({0, 0, 3});  // moved on before its first step, as a fired round is
    fx.simulate(0.1f);
    ASSERT_EQ(fx.particleCount(), 1);
    ParticleQuads q;
    fx.appendQuads(glm::quat(1, 0, 0, 0), {0, 0, -10}, q);
    EXPECT_NEAR(0.5f * (q.positions[0].z + q.positions[2].z), 0.0f, 1e-4f) << "the burst stays where it began";
    fx.simulate(0.1f);
    EXPECT_EQ(fx.particleCount(), 1) << "at rest it lays nothing";
    for (int i = 1; i <= 10; ++i) {
        object.transform().setPosition({0, 0, 3.0f + static_cast<float>(i)});
        fx.simulate(0.1f);
    }
    EXPECT_EQ(fx.particleCount(), 1 + 20) << "two a metre over ten metres";
    q.clear();
    fx.appendQuads(glm::quat(1, 0, 0, 0), {0, 0, -10}, q);
    // Spread along the way, half a metre apart.
    EXPECT_NEAR(0.5f * (q.positions[4].z + q.positions[6].z), 3.5f, 1e-3f);
    EXPECT_NEAR(0.5f * (q.positions[8].z + q.positions[10].z), 4.0f, 1e-3f);
    // With the rate at nought it lays none, and does not pay out the way when it comes back on.
    fx.rateOverDistance = 0.0f;
    object.transform().setPosition({0, 0, 50});
    fx.simulate(0.1f);
    fx.rateOverDistance = 2.0f;
    object.transform().setPosition({0, 0, 51});
    fx.simulate(0.1f);
    EXPECT_EQ(fx.particleCount(), 1 + 20 + 2);
}

}  // namespace
