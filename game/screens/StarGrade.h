#pragma once
// The stars of the level-complete page. Any win earns one star; a win with
// enough hull and enough time left earns two or three, by the level's own
// thresholds (both must be met). When the page opens it lights that many of
// its three stars and keeps the level's best grade in the progress
// (BestStars); a worse win never lowers it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

class StarGrade : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Hull left, in percent of a full health bar (0 to 100), and seconds left
    // on the countdown that two and three stars ask for.
    float twoStarHull = 50.0f;
    float threeStarHull = 80.0f;
    int twoStarTime = 20;
    int threeStarTime = 45;
    // The page's three stars, each an Image, from the left. May be absent.
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Color litColor{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Color unlitColor{0.45f, 0.55f, 0.65f, 0.35f};

    struct Thresholds {
        float twoStarHull, threeStarHull;
        int twoStarTime, threeStarTime;
    };
    // The stars a win earns, 1 to 3.
    static int grade(float hullPercent, int secondsLeft, const Thresholds& thresholds);

    // The grade of the win this page last showed; 0 before it opened.
    int shownStars() const { return shown_; }

    void onEnable() override;

private:
    int shown_ = 0;
};
