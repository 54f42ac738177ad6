/*
 * Checks how a win turns into one to three stars and how the best result of each level is kept.
 * The grading function is first tried alone on a table of hull and time values. A small level
 * scene then runs the whole path, from health bar and clock through the opened page to star
 * colours and the settings store. The store holds one text with a digit per level, so the last
 * test feeds it damaged and short text.
 */
#include "game/screens/StarGrade.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/core/BestStars.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"

namespace {

// The weaker of the two results decides the grade. With hull steps at 50 and 80 and time steps at
// 20 and 45 seconds, a full hull with 44 seconds left passes 80 but misses 45, so it earns two
// stars. One star is the floor, even at 10% and 0 seconds.
TEST(StarGrade, BothHullAndTimeMustMeetAThreshold) {
    const StarGrade::Thresholds t{50.0f, 80.0f, 20, 45};
    struct Case {
        float hull;
        int secondsLeft;
        int stars;
    };
    for (const Case c : {Case{100, 90, 3}, Case{80, 45, 3},  // exactly at the thresholds is enough
                         Case{79.9f, 90, 2}, Case{100, 44, 2}, Case{50, 20, 2},
                         Case{49, 90, 1}, Case{100, 19, 1}, Case{10, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.hull) + "% " + std::to_string(c.secondsLeft) + " s");
        EXPECT_EQ(StarGrade::grade(c.hull, c.secondsLeft, t), c.stars);
    }
}

// A level scene with the level controller's health bar and a complete page
// carrying the grade and its three stars.
class StarPage : public ::testing::Test {
protected:
    engine::Engine engine;
    GameManger* level = nullptr;
    engine::Image* health = nullptr;
    engine::GameObject* page = nullptr;
    StarGrade* grade = nullptr;
    std::vector<engine::Image*> stars;

    void SetUp() override {
        // The builder runs on each load, so the pointers are set anew and the star list is emptied
        // first; otherwise it would still hold images of the scene before.
        engine.registerScene("Level6", [this](engine::Engine& e) {
            auto& w = e.world();
            level = &w.createObject("GameManger").addComponent<GameManger>();
            health = &w.createObject("Health").addComponent<engine::Image>();
            level->playerHealthBar = health;
            page = &w.createObject("LevelCompletePage");
            // The page stays closed until win() has set the bar and the clock, since the grade is
            // taken from them once it opens.
            page->setActive(false);
            grade = &page->addComponent<StarGrade>();
            stars.clear();
            for (int i = 0; i < 3; ++i) {
                auto& star = w.createObject("Star", &page->transform());
                stars.push_back(&star.addComponent<engine::Image>());
                grade->stars.emplace_back(&star);
            }
        });
    }
    // Opens the level afresh and wins it with `hull` (0 to 1) and `secondsLeft`.
    void win(float hull, int secondsLeft) {
        engine.loadSceneNow("Level6");
        engine.tick();
        health->setFillAmount(hull);
        level->min = secondsLeft / 60;
        level->sec = secondsLeft % 60;
        page->setActive(true);
        engine.tick();
    }
    int lit() const {
        int n = 0;
        for (const engine::Image* s : stars) n += s->color == grade->litColor;
        return n;
    }
};

TEST_F(StarPage, LightsTheWinsStarsAndKeepsTheBestOfTheLevel) {
    engine.settings().setString(StoredKeys::BestStars, "31");  // levels 1 and 2, kept before
    win(0.6f, 30);                                           // past two stars' thresholds, short of three's
    EXPECT_EQ(grade->shownStars(), 2);
    EXPECT_EQ(lit(), 2);
    EXPECT_EQ(BestStars::of(engine.settings(), 6), 2);
    // "31" has no digits for levels 3 to 5, so they are filled with 0 before level 6 gets its 2.
    EXPECT_EQ(engine.settings().getString(StoredKeys::BestStars), "310002") << "the other levels' grades stay";

    win(0.2f, 90);  // a worse win shows its own grade but keeps the best
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(BestStars::of(engine.settings(), 6), 2);

    win(0.95f, 100);
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(BestStars::of(engine.settings(), 6), 3);
}

TEST(BestStars, ReadsDamagedOrShortTextAsNoneAndRefusesGradesOutOfRange) {
    engine::Engine engine;
    engine::SettingsStore& store = engine.settings();
    EXPECT_EQ(BestStars::of(store, 1), 0) << "nothing kept";
    store.setString(StoredKeys::BestStars, "2x9");
    EXPECT_EQ(BestStars::of(store, 1), 2);
    EXPECT_EQ(BestStars::of(store, 2), 0) << "not a digit";
    EXPECT_EQ(BestStars::of(store, 3), 0) << "more than three";
    EXPECT_EQ(BestStars::of(store, 4), 0) << "past the end";
    // Grades 0 and 4 and level 0 are refused, as grades run from 1 to 3 and levels count from 1,
    // and the text must come through unchanged.
    EXPECT_FALSE(BestStars::keep(store, 4, 0));
    EXPECT_FALSE(BestStars::keep(store, 4, 4));
    EXPECT_FALSE(BestStars::keep(store, 0, 2));
    EXPECT_EQ(store.getString(StoredKeys::BestStars), "2x9");
    EXPECT_TRUE(BestStars::keep(store, 2, 1)) << "a damaged digit is overwritten by a real grade";
    EXPECT_EQ(store.getString(StoredKeys::BestStars), "219");
}

}  // namespace
