#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/runtime/Engine.h"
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

}  // namespace
