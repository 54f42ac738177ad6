#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/effects/ScaleEffectHandler.h"

namespace {

// A pop-up waiting 0.2 s and growing for 0.5 s, built inactive as the pages
// are, with an animator of its own that must keep still while it grows.
struct PopUp {
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& panel = engine.world().createObject("ExitPanel");
    engine::Animator* animator = nullptr;

    explicit PopUp(bool withAnimator = true) {
        panel.setActive(false);
        auto& pop = panel.addComponent<ScaleEffectHandler>();
        pop.scaleDelay = 0.2f;
        pop.scaleTime = 0.5f;
        if (withAnimator) {
            animator = &panel.addComponent<engine::Animator>();
            pop.myAnimator = animator;
        }
    }
    float scale() const { return panel.transform().localScale().x; }
};

TEST(ScaleEffectHandler, PopsInAfterItsDelayAndFreesTheAnimatorAtFullSize) {
    PopUp p;
    p.panel.transform().setLocalScale(glm::vec3(0.4f));  // left halfway by an earlier opening
    p.panel.setActive(true);
    EXPECT_EQ(p.panel.transform().localScale(), glm::vec3(0.0f)) << "gone at once";
    EXPECT_FALSE(p.animator->enabled());
    p.engine.runFrames(11);  // 0.18 s
    EXPECT_EQ(p.scale(), 0.0f) << "still waiting";
    p.engine.runFrames(2);  // 0.22 s: growing, fast at first
    EXPECT_GT(p.scale(), 0.0f);
    p.engine.runFrames(28);  // 0.68 s: nearly there
    EXPECT_GT(p.scale(), 0.9f);
    EXPECT_LT(p.scale(), 1.0f);
    EXPECT_FALSE(p.animator->enabled()) << "the animator waits for the end";
    p.engine.runFrames(2);  // 0.72 s
    EXPECT_EQ(p.panel.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(p.animator->enabled());
}

TEST(ScaleEffectHandler, ReopenedMidwayStartsOverFromNothing) {
    PopUp p;
    p.panel.setActive(true);
    p.engine.runFrames(18);  // 0.3 s: a fifth of the way through the growth
    ASSERT_GT(p.scale(), 0.5f);
    p.panel.setActive(false);
    p.engine.runFrames(5);
    EXPECT_GT(p.scale(), 0.5f) << "a closed pop-up keeps the size it had reached";
    p.panel.setActive(true);
    EXPECT_EQ(p.scale(), 0.0f);
    // The first opening would have ended 0.4 s after the second one: that
    // end must not come, nor free the animator early.
    p.engine.runFrames(26);  // 0.43 s after reopening
    EXPECT_LT(p.scale(), 1.0f);
    EXPECT_FALSE(p.animator->enabled());
    p.engine.runFrames(17);  // 0.72 s
    EXPECT_EQ(p.scale(), 1.0f);
    EXPECT_TRUE(p.animator->enabled());
}

TEST(ScaleEffectHandler, SwitchingTheComponentOnPopsInWithoutAnAnimator) {
    PopUp p(false);
    auto& pop = *p.panel.getComponent<ScaleEffectHandler>();
    pop.setEnabled(false);
    p.panel.setActive(true);
    EXPECT_EQ(p.scale(), 1.0f) << "switched off, it leaves the panel alone";
    pop.setEnabled(true);
    EXPECT_EQ(p.scale(), 0.0f);
    p.engine.runFrames(43);
    EXPECT_EQ(p.scale(), 1.0f);
}

TEST(ScaleEffectHandler, APausePagePopsInWhileTheGameStandsStill) {
    for (bool realTime : {false, true}) {
        PopUp p(false);
        p.engine.time().setTimeScale(0.0f);
        p.panel.getComponent<ScaleEffectHandler>()->ignoreTimeScale = realTime;
        p.panel.setActive(true);
        p.engine.runFrames(43);
        EXPECT_EQ(p.scale(), realTime ? 1.0f : 0.0f) << realTime;
    }
}

// A pop-up that pops in and fades in, and is slid into place by its page:
// enabling either effect again restarts that effect alone.
TEST(ScaleEffectHandler, EachEffectStopsOnlyItsOwnTween) {
    for (const char* restarted : {"pop-in", "fade"}) {
        SCOPED_TRACE(restarted);
        PopUp p(false);
        auto* pop = p.panel.getComponent<ScaleEffectHandler>();
        p.panel.addComponent<engine::Image>();
        auto& fade = p.panel.addComponent<FadeEffectHandler>();
        fade.fadeAmount = 1.0f;
        fade.fadeTime = 1.0f;
        p.panel.setActive(true);
        engine::VectorTween slide;
        slide.value = glm::vec3(100.0f, 0.0f, 0.0f);
        slide.duration = 1.0;
        slide.ease = engine::Ease::Linear;
        p.engine.tweens().moveTo(p.panel, slide);
        p.engine.runFrames(30);  // 0.5 s
        const float alpha = p.panel.getComponent<engine::Image>()->color.a;
        ASSERT_NEAR(alpha, 0.5f, 0.02f);
        engine::Component& again = std::string(restarted) == "pop-in" ? static_cast<engine::Component&>(*pop) : fade;
        again.setEnabled(false);
        again.setEnabled(true);
        p.engine.runFrames(31);  // 1.02 s
        EXPECT_NEAR(p.panel.transform().position().x, 100.0f, 1e-3f) << "the slide ran to its end";
        if (&again == pop) {
            EXPECT_EQ(p.panel.getComponent<engine::Image>()->color.a, 1.0f) << "the fade ran to its end";
        } else {
            EXPECT_EQ(p.scale(), 1.0f) << "the pop-in ran to its end";
            EXPECT_NEAR(p.panel.getComponent<engine::Image>()->color.a, 0.5f, 0.02f) << "the fade started over";
        }
    }
}

}  // namespace
