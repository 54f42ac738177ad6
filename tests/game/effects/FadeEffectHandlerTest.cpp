/*
 * Tests the alpha fade that FadeEffectHandler runs on the image of its own object. The
 * parameterised cases build a closed panel, fill in the handler's fields, then start the fade
 * either by activating the object or by enabling the component. Alpha is sampled at chosen frame
 * counts while red, green and blue must stay put. Two further tests cover setting the mode from a
 * number and a panel that has no image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/effects/FadeEffectHandler.h"
#include "tests/engine/core/Recorder.h"

namespace {

struct FadeCase {
    // Also becomes the suffix of the test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    FADETYPE mode;
    float amount, time, delay;
    bool byComponent;  // switched on as the main menu does, rather than by activating the object
    float startAlpha;
    // Counts must rise from entry to entry, because the test runs only the difference between one
    // and the next.
    std::vector<std::pair<int, float>> alphaAfterFrames;  // frames since enabling, alpha then
};

// Lets GoogleTest print a case by its name instead of dumping its bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeEffectHandlerCases : public testing::TestWithParam<FadeCase> {};

TEST_P(FadeEffectHandlerCases, FadesOnlyTheAlphaFromItsStartToItsAmount) {
    const FadeCase& c = GetParam();
    engine::Engine engine;
    auto& panel = engine.world().createObject("MenuPanel");
    panel.setActive(false);  // built closed, as the pages are
    auto& image = panel.addComponent<engine::Image>();
    // The alpha of 0.8 equals no case's start value, so the check before the first frame proves
    // that enabling wrote the start alpha.
    image.color = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
    auto& fade = panel.addComponent<FadeEffectHandler>();
    fade._fademode = c.mode;
    fade.fadeAmount = c.amount;
    fade.fadeTime = c.time;
    fade.fadeDelay = c.delay;
    if (c.byComponent) {
        // Turned off before the object is activated, so that activation alone cannot start the
        // fade.
        fade.setEnabled(false);
        panel.setActive(true);
        EXPECT_FLOAT_EQ(image.color.a, 0.8f) << "nothing happens while it is off";
        fade.setEnabled(true);
    } else {
        panel.setActive(true);
    }
    EXPECT_FLOAT_EQ(image.color.a, c.startAlpha) << "before the first frame is drawn";
    int frames = 0;
    for (auto [at, alpha] : c.alphaAfterFrames) {
        engine.runFrames(at - frames);
        frames = at;
        EXPECT_NEAR(image.color.a, alpha, 0.005f) << "after " << at << " frames";
    }
    EXPECT_FLOAT_EQ(image.color.r, 0.2f);
    EXPECT_FLOAT_EQ(image.color.g, 0.4f);
    EXPECT_FLOAT_EQ(image.color.b, 0.6f);
}

// At 60 frames a second, fading out from 1 to 0.3 has covered half of 0.7 by frame 30, which gives
// 0.65. With the 0.5 s delay, frame 29 still shows 0 and frame 45 is 15 frames into a 30-frame
// fade, so 0.5. The ends are read at frame 61, one past the exact end, to leave room for rounding
// in the summed time.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeEffectHandlerCases,
    testing::Values(
        FadeCase{"FadeInHalfOpaqueAtHalfTime", FADETYPE::FadeIn, 1.0f, 1.0f, 0.0f, false, 0.0f,
                 {{15, 0.25f}, {30, 0.5f}, {61, 1.0f}}},
        FadeCase{"FadeOutEndsAtItsAmount", FADETYPE::fadeOut, 0.3f, 1.0f, 0.0f, false, 1.0f,
                 {{30, 0.65f}, {61, 0.3f}, {120, 0.3f}}},
        FadeCase{"MenuSwitchesItOnAfterADelay", FADETYPE::FadeIn, 1.0f, 0.5f, 0.5f, true, 0.0f,
                 {{29, 0.0f}, {45, 0.5f}, {61, 1.0f}}}),
    [](const testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

TEST(FadeEffectHandler, ModeComesFromALevelFileAsANumber) {
    engine::Engine engine;
    auto& fade = engine.world().createObject("Panel").addComponent<FadeEffectHandler>();
    const engine::FieldInfo* mode = FadeEffectHandler::fieldTable().find("_fademode");
    ASSERT_NE(mode, nullptr);
    // An empty string from set means the value was taken; other text means it was refused.
    EXPECT_EQ(mode->set(fade, 1), "");
    EXPECT_EQ(fade._fademode, FADETYPE::fadeOut);
    EXPECT_NE(mode->set(fade, 2), "");
    EXPECT_NE(mode->set(fade, std::string("fadeOut")), "");
    EXPECT_EQ(fade._fademode, FADETYPE::fadeOut) << "a refused value changes nothing";
}

TEST(FadeEffectHandler, WithoutAnImageSaysSoAndFadesNothing) {
    engine::Engine engine;
    testing_support::LogCapture log;
    auto& panel = engine.world().createObject("Bare");
    panel.addComponent<FadeEffectHandler>();
    engine.runFrames(3);
    EXPECT_TRUE(log->contains("no image to fade on Bare"));
    // No tween may be left running, as there is no image for it to write to.
    EXPECT_EQ(engine.tweens().running(), 0u);
}

}  // namespace
