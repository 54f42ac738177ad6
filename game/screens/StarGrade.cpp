/*
 * Grades the win once, each time the page opens. onEnable reads the hull and the countdown from
 * the level's GameManger, passes them to grade() with the scene's thresholds, colours the stars by
 * the result and offers it to BestStars under the level's number. With no GameManger it does
 * nothing, so the stars and the stored best stay as they were.
 */
#include "game/screens/StarGrade.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ColorField.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/BestStars.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

// Tries the higher grade first, and limits are inclusive. With the default thresholds, 90% hull
// and 30 seconds left miss three stars on time (45) but pass both limits for two; 40% hull earns
// one star however much time is left.
int StarGrade::grade(float hullPercent, int secondsLeft, const Thresholds& t) {
    if (hullPercent >= t.threeStarHull && secondsLeft >= t.threeStarTime) return 3;
    if (hullPercent >= t.twoStarHull && secondsLeft >= t.twoStarTime) return 2;
    return 1;
}

void StarGrade::onEnable() {
    const GameManger* level = GameManger::instance.get();
    if (!level) return;
    const engine::Image* bar = level->playerHealthBar.get();
    // A level without a health bar has taken no hits that count.
    const float hull = bar ? bar->fillAmount() * 100.0f : 100.0f;
    // 1 minute and 5 seconds give 65.
    const int secondsLeft = level->min * 60 + level->sec;
    // The braces fill Thresholds in its declared order, both hulls and then both times; a swapped
    // pair would still compile.
    shown_ = grade(hull, secondsLeft, {twoStarHull, threeStarHull, twoStarTime, threeStarTime});
    // An empty slot is skipped but keeps its place, so the stars after it light as usual.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* star = stars[i].get())
            if (auto* picture = star->getComponent<engine::Image>())
                picture->color = static_cast<int>(i) < shown_ ? litColor : unlitColor;
    engine::Engine& e = engine::Engine::current();
    const int number = SceneNames::Scene::levelNumber(e.activeSceneName());
    // Only a scene with a level number above 0 has a best grade to keep.
    if (number > 0 && BestStars::keep(e.settings(), number, shown_))
        engine::Log::debug("Level " + std::to_string(number) + ": best now " + std::to_string(shown_) + " stars");
}

const engine::FieldTable& StarGrade::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<StarGrade>("StarGrade")
                                                .field("twoStarHull", &StarGrade::twoStarHull, "% of the hull", 0, 100)
                                                .field("threeStarHull", &StarGrade::threeStarHull, "% of the hull", 0, 100)
                                                .field("twoStarTime", &StarGrade::twoStarTime, "s left", 0, 3600)
                                                .field("threeStarTime", &StarGrade::threeStarTime, "s left", 0, 3600)
                                                .field("stars", &StarGrade::stars)
                                                .field("litColor", &StarGrade::litColor)
                                                .field("unlitColor", &StarGrade::unlitColor);
    return table;
}
