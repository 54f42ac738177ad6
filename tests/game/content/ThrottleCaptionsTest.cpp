#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/hud/ThrottleCaptions.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

// The throttle of a shipped level's HUD: at either end its grip lies over
// that end's caption, which turns dark to stay readable on the gold; in the
// middle both captions keep the track's colour.
TEST(ThrottleCaptions, TheCaptionUnderTheGripTurnsDarkAndTheOtherStaysPale) {
    OpenedLevel level(2);
    level.engine.tick();
    engine::GameObject* bar = level.world().find("ThrottleSlider");
    ASSERT_NE(bar, nullptr);
    auto* scrollbar = bar->getComponent<engine::Scrollbar>();
    auto* captions = bar->getComponent<ThrottleCaptions>();
    ASSERT_NE(scrollbar, nullptr);
    ASSERT_NE(captions, nullptr);
    engine::Text* up = level.world().find("ThrottleUp")->getComponent<engine::Text>();
    engine::Text* dive = level.world().find("ThrottleDive")->getComponent<engine::Text>();
    const engine::Color pale = captions->onTrack, dark = captions->onGrip;
    ASSERT_NE(pale, dark);
    struct Case {
        float value;
        engine::Color up, dive;
    };
    for (const Case& c : {Case{1.0f, dark, pale}, Case{0.5f, pale, pale}, Case{0.0f, pale, dark}, Case{0.8f, pale, pale}}) {
        SCOPED_TRACE("throttle at " + std::to_string(c.value));
        scrollbar->setValueWithoutNotify(c.value);
        level.engine.tick();
        EXPECT_EQ(up->color, c.up);
        EXPECT_EQ(dive->color, c.dive);
    }
}

}  // namespace
