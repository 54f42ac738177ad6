/*
 * Checks how CrossHair opens and closes its spread, clamps it while drawing, and lays out its bars
 * for each style. Tests set fields on the component, run frames, and read back the overlay
 * vertices of the last rendered frame, which bars() turns into upright rectangles that can be
 * compared with plain numbers. The spread moves by a step in the same frame that draws it, so
 * layout tests start one step short of the value they want. The enemy name and aim point come in
 * through statics of TutorialScript and CameraScript.
 */
#include "game/hud/CrossHair.h"
#include "game/screens/TutorialScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "game/hud/CameraScript.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

struct CrossHairFixture : ::testing::Test, testing_support::UiFixture {
    std::shared_ptr<engine::Texture> up = engine::Texture::solid("Upright", engine::Color::white());
    std::shared_ptr<engine::Texture> flat = engine::Texture::solid("Flat", engine::Color::red());
    CrossHair* ch = nullptr;

    // The default screen puts the centre at (640, 400), the pivot used by the layout tests.
    explicit CrossHairFixture(glm::ivec2 screen = {1280, 800}) : UiFixture(screen) {}
    void SetUp() override {
        ch = &engine.world().createObject("CrossHair").addComponent<CrossHair>();
        ch->verticalTexture = up;
        ch->horizontalTexture = flat;
    }
    // Runs one whole frame, so the spread and the angle advance before the result is read. The
    // reference is to the renderer's own last frame; take what is needed from it before running
    // another.
    const engine::RenderFrame& drawn() {
        frame();
        return display.render().lastFrame();
    }
    // The rectangles drawn, turned back by `degrees` about the pivot, with
    // the texture of each.
    struct Bar {
        engine::Rect rect;
        std::shared_ptr<const engine::Texture> texture;
    };
    // Each bar is six vertices, two triangles, and the first and third are opposite corners. Once
    // the turn is undone they are the rectangle's minimum and maximum, so `degrees` must match the
    // turn the bar was drawn with, or the rectangle comes out wrong.
    std::vector<Bar> bars(const engine::RenderFrame& f, glm::vec2 pivot, float degrees) {
        const float t = -degrees * 3.14159265f / 180.0f;
        auto unturn = [&](glm::vec2 p) {
            const glm::vec2 d = p - pivot;
            return pivot + glm::vec2(d.x * std::cos(t) - d.y * std::sin(t), d.x * std::sin(t) + d.y * std::cos(t));
        };
        std::vector<Bar> out;
        for (size_t v = 0; v + 2 < f.overlayVertices.size(); v += 6) {
            const glm::vec2 a = unturn(f.overlayVertices[v].position);
            const glm::vec2 b = unturn(f.overlayVertices[v + 2].position);
            out.push_back({engine::Rect::fromMinMax(a, b), f.overlayTexture(v)});
        }
        return out;
    }
    static void expectRect(const engine::Rect& got, const engine::Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-2f);
        EXPECT_NEAR(got.y, want.y, 1e-2f);
        EXPECT_NEAR(got.width, want.width, 1e-2f);
        EXPECT_NEAR(got.height, want.height, 1e-2f);
    }
};

TEST_F(CrossHairFixture, OpensWhileNothingIsAimedAtAndClosesTwiceAsFastOnAnEnemy) {
    ch->showCrosshair = false;  // nothing clamps it: the raw frame step shows
    // At 60 frames a second, 60 steps of 2.5 px open it to 150, and the 30 steps of 5 px below
    // close it again.
    engine.runFrames(60);
    EXPECT_NEAR(ch->spread, 150.0f, 0.05f);
    ch->enemyName = "Ship";
    engine.runFrames(30);
    EXPECT_NEAR(ch->spread, 0.0f, 0.05f) << "300 px/s for half a second";
}

TEST_F(CrossHairFixture, FollowingTheAimItTakesTheNameTheProbePublishes) {
    ch->showCrosshair = false;
    ch->followsAim = true;
    TutorialScript::enemyName = "Destroyer1";
    engine.runFrames(2);
    EXPECT_EQ(ch->enemyName, "Destroyer1");
    const float closing = ch->spread;
    // With the sight not drawn nothing holds the spread at its lower limit, so closing from the
    // start takes it below zero.
    EXPECT_LT(closing, 0.0f) << "it closes on the enemy the probe named";
    TutorialScript::enemyName.clear();
    engine.runFrames(2);
    EXPECT_EQ(ch->enemyName, "");
    EXPECT_GT(ch->spread, closing);
}

TEST_F(CrossHairFixture, TheDrawingKeepsTheSpreadBetweenItsLimits) {
    engine.runFrames(150);  // 2.5 s: 375 px unclamped
    EXPECT_FLOAT_EQ(ch->spread, 250.0f);
    ch->enemyName = "Ship";
    // Two seconds of closing could take off 600 px, far more than the 250 there are, so only the
    // lower limit can stop it at 45.
    engine.runFrames(120);
    EXPECT_FLOAT_EQ(ch->spread, 45.0f) << "stays closed on the target";
}

TEST_F(CrossHairFixture, WithoutEitherTextureNothingIsDrawnAndTheSpreadIsNotClamped) {
    // Each pass removes one texture, the horizontal one when keepVertical is true, and puts both
    // back at the end. A spread of 400 lies above the upper limit of 250, so any clamping would
    // pull it down instead of letting it grow.
    for (bool keepVertical : {true, false}) {
        SCOPED_TRACE(keepVertical ? "no horizontal texture" : "no vertical texture");
        (keepVertical ? ch->horizontalTexture : ch->verticalTexture) = nullptr;
        ch->spread = 400.0f;
        EXPECT_TRUE(drawn().overlayVertices.empty());
        EXPECT_GT(ch->spread, 400.0f);
        ch->verticalTexture = up;
        ch->horizontalTexture = flat;
    }
    ch->showCrosshair = false;
    EXPECT_TRUE(drawn().overlayVertices.empty());
}

TEST_F(CrossHairFixture, StyleNoneDrawsFourBarsAroundTheCentre) {
    ch->spread = 100.0f - 150.0f / 60.0f;  // 100 after this frame's step
    ch->cLength = 10.0f;
    ch->cWidth = 3.0f;
    auto b = bars(drawn(), {640, 400}, 0.0f);
    ASSERT_EQ(b.size(), 4u);
    // Half the spread, 50 px, lies on each side of the centre. The upper bar starts at 400 - 50 -
    // 10 = 340 and the lower at 450; a width of 3 centred on 640 starts at 638.5.
    expectRect(b[0].rect, {638.5f, 340, 3, 10});
    expectRect(b[1].rect, {638.5f, 450, 3, 10});
    expectRect(b[2].rect, {580, 398.5f, 10, 3});
    expectRect(b[3].rect, {690, 398.5f, 10, 3});
    // The upright bars take horizontalTexture and the level ones verticalTexture, the reverse of
    // what the names suggest.
    EXPECT_EQ(b[0].texture, flat);
    EXPECT_EQ(b[1].texture, flat);
    EXPECT_EQ(b[2].texture, up);
    EXPECT_EQ(b[3].texture, up);
}

TEST_F(CrossHairFixture, AtTheAimPointItCentresOnWhereTheProbePointsAndHidesBehindTheCamera) {
    auto& eye = engine.world().createObject("Main Camera");
    eye.setTag(engine::Camera::kMainCameraTag);
    eye.addComponent<engine::Camera>();
    ch->atAimPoint = true;
    ch->spread = 100.0f - 150.0f / 60.0f;
    CameraScript::aimValid = false;
    EXPECT_TRUE(bars(drawn(), {0, 0}, 0.0f).empty()) << "no probe: no sights";

    // A point straight ahead and up to the right of the view's centre.
    CameraScript::aimPoint = eye.transform().position() + glm::vec3(0, 0, 10);
    // Projected with the same offset that is added to aimPoint on the next line, so both describe
    // one point.
    const glm::vec3 screen = eye.getComponent<engine::Camera>()->worldToScreenPoint(CameraScript::aimPoint + glm::vec3(2, 1, 0));
    CameraScript::aimPoint += glm::vec3(2, 1, 0);
    CameraScript::aimValid = true;
    ch->spread = 100.0f - 150.0f / 60.0f;
    auto b = bars(drawn(), {0, 0}, 0.0f);
    ASSERT_EQ(b.size(), 4u);
    const glm::vec2 centre(screen.x, 800.0f - screen.y);  // the GUI counts from the top
    EXPECT_NEAR(b[0].rect.center().x, centre.x, 1.0f);
    EXPECT_NEAR(b[2].rect.center().y, centre.y, 1.0f);
    // The gap from the left bar's inner edge to the right bar's inner edge is the whole spread.
    EXPECT_NEAR(b[3].rect.x - (b[2].rect.x + b[2].rect.width), 100.0f, 1.5f) << "the spread round it as at the centre";
    EXPECT_NEAR(ch->transform().position().x, screen.x, 1e-3f) << "its object rides there for a lock-on mark";

    // aimValid is still true here, so it is the point's place behind the camera alone that hides
    // the sights.
    CameraScript::aimPoint = eye.transform().position() - glm::vec3(0, 0, 10);
    EXPECT_TRUE(bars(drawn(), {0, 0}, 0.0f).empty()) << "behind the camera";
    // The aim is static and would carry over into later tests in the same process.
    CameraScript::aimValid = false;
}

TEST_F(CrossHairFixture, StyleNoneSpinsAQuarterTurnASecondAndDrawsTheAngleModulo360) {
    ch->rotSpeed = 90.0f;
    // The frame inside drawn() is the sixtieth, which completes one second and 90 degrees. The
    // later 239 frames plus one add 360 degrees, so the bars land where they were while rotAngle
    // reads 450.
    engine.runFrames(59);
    ch->spread = 100.0f - 150.0f / 60.0f;
    const auto& f = drawn();
    EXPECT_NEAR(ch->rotAngle, 90.0f, 1e-3f);
    auto b = bars(f, {640, 400}, 90.0f);
    ASSERT_EQ(b.size(), 4u);
    expectRect(b[0].rect, {638.5f, 340, 3, 10});
    engine.runFrames(4 * 60 - 1);
    ch->spread = 100.0f - 150.0f / 60.0f;
    const auto& g = drawn();
    EXPECT_NEAR(ch->rotAngle, 450.0f, 1e-2f) << "the angle itself is never wrapped";
    b = bars(g, {640, 400}, 90.0f);
    expectRect(b[3].rect, {690, 398.5f, 10, 3});
}

TEST_F(CrossHairFixture, TheShotgunAndCrysisStylesHaveTheirOwnBarsTurned45Degrees) {
    struct Case {
        CrossHair::preset style;
        std::vector<engine::Rect> want;
        std::vector<bool> horizontal;
        float firstTurn;  // the crysis style draws its first bar before turning
    };
    // With the spread at 100, the shotgun's upper bar ends at 350, so it starts at 350 - 3 = 347,
    // and 14 px centred on 640 starts at 633. The crysis style has no lower-left set of four: it
    // draws three bars, the upper one from 350 - 14 = 336.
    const std::vector<Case> cases = {
        {CrossHair::shotgunPreset,
         {{633, 347, 14, 3}, {633, 450, 14, 3}, {587, 393, 3, 14}, {690, 393, 3, 14}},
         {true, true, false, false},
         45.0f},
        {CrossHair::crysisPreset, {{639, 336, 2, 14}, {690, 399, 14, 2}, {639, 450, 2, 14}}, {true, false, true}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        ch->crosshairPreset = c.style;
        ch->spread = 100.0f - 150.0f / 60.0f;
        const auto& f = drawn();
        // The same vertices are read twice because one frame can mix two turns; the first bar is
        // taken from `first` and the others from `rest`.
        auto first = bars(f, {640, 400}, c.firstTurn);
        auto rest = bars(f, {640, 400}, 45.0f);
        ASSERT_EQ(rest.size(), c.want.size());
        expectRect(first[0].rect, c.want[0]);
        EXPECT_EQ(first[0].texture, c.horizontal[0] ? flat : up);
        for (size_t i = 1; i < c.want.size(); ++i) {
            expectRect(rest[i].rect, c.want[i]);
            EXPECT_EQ(rest[i].texture, c.horizontal[i] ? flat : up);
        }
    }
}

struct OddScreen : CrossHairFixture {
    OddScreen() : CrossHairFixture({1081, 801}) {}
};

TEST_F(OddScreen, WholePixelHalvesOnAnOddScreen) {
    ch->crosshairPreset = CrossHair::crysisPreset;
    ch->spread = 100.0f - 150.0f / 60.0f;
    auto b = bars(drawn(), {540, 400}, 0.0f);
    ASSERT_EQ(b.size(), 3u);
    SCOPED_TRACE("(1081 - 2) div 2 is 539, (801 - 2) div 2 is 399");
    // Only the centring of the bar's thickness drops the half pixel. Along the spread it stays:
    // 400.5 - 50 - 14 = 336.5 here, and 540.5 + 50 = 590.5 for the turned bar below.
    expectRect(b[0].rect, {539, 336.5f, 2, 14});
    auto turned = bars(display.render().lastFrame(), {540, 400}, 45.0f);
    expectRect(turned[1].rect, {590.5f, 399, 14, 2});
}

TEST_F(CrossHairFixture, TheStyleIsSetByNumberAndOnlyToAKnownOne) {
    const engine::FieldInfo* f = CrossHair::fieldTable().find("crosshairPreset");
    ASSERT_NE(f, nullptr);
    // The setter returns an error text, empty on success. The refused 3 must leave the earlier
    // value in place.
    EXPECT_EQ(f->set(*ch, 2), "");
    EXPECT_EQ(ch->crosshairPreset, CrossHair::crysisPreset);
    EXPECT_NE(f->set(*ch, 3), "");
    EXPECT_EQ(ch->crosshairPreset, CrossHair::crysisPreset);
}

}  // namespace
