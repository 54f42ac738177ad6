/*
 * Drives a garage camera with scripted touches and checks where it glides, what it looks at and
 * how far a swipe moves its anchor. Tests queue input steps in `Steps`, running the engine polls
 * one per frame, and the anchor's local position is then compared. A swipe depends on earlier
 * steps: retargeting sets the limits, the first tick sets the touch zone, and `isCamRotation` on
 * the garage controller lets the camera read the touch.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/input/InputBackend.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameEnums.h"
#include "game/menus/TrainSelectionCamera.h"
#include "game/menus/TrainSelectionHandler.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 0.05;

// Feeds one scripted step of input per frame.
struct Steps : engine::InputBackend {
    std::deque<std::function<void(engine::Input&)>> frames;
    void poll(engine::Input& input, double) override {
        // With the script used up the input is left as it stands, so a finger that is down stays
        // down.
        if (frames.empty()) return;
        frames.front()(input);
        frames.pop_front();
    }
};

// A garage camera on a 1000 x 600 screen with a bare garage controller, an
// anchor in a rig at the origin and a look-at point.
class GarageCamera : public ::testing::Test {
protected:
    engine::Engine engine{std::make_unique<engine::FixedClock>(kFrame)};
    Steps* steps = nullptr;
    TrainSelectionHandler* garage = nullptr;
    TrainSelectionCamera* camera = nullptr;
    GameObject* anchor = nullptr;
    GameObject* look = nullptr;
    GameObject* ui = nullptr;

    GarageCamera() {
        GameEnums::resetRunValues();
        auto input = std::make_unique<Steps>();
        // The engine takes ownership of the backend below; this plain pointer is kept so tests can
        // go on queueing frames.
        steps = input.get();
        engine.setInputBackend(std::move(input));
        engine.input().setScreenSize(1000, 600);
        // Held until the constructor ends, so the camera's references are filled in before the
        // scope closes.
        auto scope = engine.world().construct();
        garage = &engine.world().createObject("TrainSelectionHandler").addComponent<TrainSelectionHandler>();
        GameObject& rig = engine.world().createObject("Rig");
        anchor = &engine.world().createObject("Anchor", &rig.transform());
        look = &engine.world().createObject("Look", &rig.transform());
        look->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
        ui = &engine.world().createObject("UI");
        ui->setActive(false);
        GameObject& eye = engine.world().createObject("Camera");
        camera = &eye.addComponent<TrainSelectionCamera>();
        camera->_StaticPos = anchor;
        camera->target = look;
        camera->trainSelectionUI = ui;
    }

    // A finger down at `from`, moved through each of `to` a frame apart, then lifted.
    void swipe(glm::vec2 from, std::vector<glm::vec2> to) {
        steps->frames.push_back([from](engine::Input& in) { in.touchBegin(0, from); });
        for (glm::vec2 p : to) steps->frames.push_back([p](engine::Input& in) { in.touchMove(0, p); });
        const glm::vec2 last = to.empty() ? from : to.back();
        steps->frames.push_back([last](engine::Input& in) { in.touchEnd(0, last); });
        // One frame for the touch, one for each point and one for the lift: a single point takes
        // three.
        engine.runFrames(static_cast<long>(to.size()) + 2);
    }
    glm::vec3 anchorAt() const { return anchor->transform().localPosition(); }
};

// On 1000 x 600 the zone leaves an eighth of the width free at either side (125) and a tenth of
// the height at top and bottom (60).
TEST_F(GarageCamera, StartingShowsTheGarageAndSetsTheMiddleOfTheScreenAsTheSwipeZone) {
    engine.tick();
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_FLOAT_EQ(camera->xTouchLowerPos, 125.0f);
    EXPECT_FLOAT_EQ(camera->xTouchHigherPos, 875.0f);
    EXPECT_FLOAT_EQ(camera->yTouchLowerPos, 60.0f);
    EXPECT_FLOAT_EQ(camera->yTouchHigherPos, 540.0f);
}

TEST_F(GarageCamera, GlidesToTheAnchorAndTurnsTowardsTheLookAtPoint) {
    anchor->transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    camera->rotationDamping = 3.0f;
    engine.tick();
    EXPECT_EQ(camera->_Target.get(), anchor) << "the resting anchor from the first frame";
    EXPECT_NEAR(camera->transform().position().x, 1.5f, 1e-4f) << "0.05 s x 3 of the way";
    // If each frame closes 0.15 of the gap, 0.85 of it remains; after 100 more frames that is far
    // below the 1e-3 allowed.
    engine.runFor(5.0);
    EXPECT_NEAR(glm::distance(camera->transform().position(), glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
    const glm::vec3 toLook = glm::normalize(look->transform().position() - camera->transform().position());
    // 0.9999 is the cosine of about 0.8 degrees, the largest error accepted in the view direction.
    EXPECT_GT(glm::dot(camera->transform().forward(), toLook), 0.9999f);
}

TEST_F(GarageCamera, RetargetingWithNoPointGoesBackToTheAnchorMoreSlowly) {
    GameObject& other = engine.world().createObject("Other");
    camera->ChangeTrainCamera(&other, look);
    EXPECT_EQ(camera->_Target.get(), &other);
    camera->ChangeTrainCamera({}, {});
    EXPECT_EQ(camera->_Target.get(), anchor);
    EXPECT_FLOAT_EQ(camera->fHeightDamping, 2.0f);
    EXPECT_EQ(camera->target.get(), look) << "the look-at point stays";
}

// Swipes over an anchor at local (1, 2, 5), retargeted so it may move x 1 +- 2
// and y 0 to 5, with the camera freed unless the case says otherwise.
struct SwipeCase {
    const char* what;
    glm::vec2 from;
    std::vector<glm::vec2> to;
    glm::vec3 expected;
    bool freed = true;
    bool retarget = true;
};

class GarageCameraSwipe : public GarageCamera, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(GarageCameraSwipe, MovesTheTargetPointByTheSwipeWithinItsLimits) {
    const SwipeCase& c = GetParam();
    anchor->transform().setLocalPosition({1.0f, 2.0f, 5.0f});
    // The limits are taken around where the anchor stands at this call, so its position has to be
    // set first.
    if (c.retarget) camera->ChangeTrainCamera(anchor, look);
    engine.tick();
    // Set after the tick that starts the garage, so nothing done at the start can overwrite the
    // case's value.
    garage->isCamRotation = c.freed;
    swipe(c.from, c.to);
    const glm::vec3 at = anchorAt();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
    EXPECT_FALSE(camera->_bIsTouch);
}

// Fifty pixels make one unit, right adds to x and up takes from y. LeftToTheLowerLimit: 300 pixels
// would give 1 - 6 = -5, held at -1. DownStopsThreeAboveTheStart: 2 + 6 = 8, held at 5.
// EachStepMovesBySinceTheLast: 1 + 1 - 0.5 = 1.5. In LeavingTheZoneEndsTheSwipe, 900 lies past
// 875, so the way back to 800 is ignored; a touch still followed would have ended at x 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageCameraSwipe,
    ::testing::Values(
        SwipeCase{"RightFiftyPixelsIsOneUnit", {500, 300}, {{550, 300}}, {2, 2, 5}},
        SwipeCase{"RightToTheLimit", {300, 300}, {{400, 300}}, {3, 2, 5}},
        SwipeCase{"FurtherRightStaysAtTheLimit", {300, 300}, {{400, 300}, {500, 300}}, {3, 2, 5}},
        SwipeCase{"LeftToTheLowerLimit", {700, 300}, {{400, 300}}, {-1, 2, 5}},
        SwipeCase{"UpMovesItDown", {500, 200}, {{500, 250}}, {1, 1, 5}},
        SwipeCase{"DownStopsThreeAboveTheStart", {500, 400}, {{500, 100}}, {1, 5, 5}},
        SwipeCase{"FarUpStopsAtHeightZero", {500, 70}, {{500, 530}}, {1, 0, 5}},
        SwipeCase{"EachStepMovesBySinceTheLast", {400, 300}, {{450, 300}, {425, 300}}, {1.5f, 2, 5}},
        SwipeCase{"StartingLeftOfTheZoneMovesNothing", {100, 300}, {{200, 300}}, {1, 2, 5}},
        SwipeCase{"StartingBelowTheZoneMovesNothing", {500, 50}, {{600, 300}}, {1, 2, 5}},
        // The step that leaves the zone counts; the touch then moves nothing more.
        SwipeCase{"LeavingTheZoneEndsTheSwipe", {800, 300}, {{900, 300}, {800, 300}}, {3, 2, 5}},
        SwipeCase{"NotFreedMovesNothing", {300, 300}, {{400, 300}}, {1, 2, 5}, false},
        // Never retargeted, the limits are all 0: the anchor goes to the rig's origin.
        SwipeCase{"WithoutRetargetTheLimitsHoldItAtTheOrigin", {300, 300}, {{400, 300}}, {0, 0, 0}, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GarageCamera, TheMoveBeforeTheFingerLiftsCountsAndANewTouchStartsAfresh) {
    anchor->transform().setLocalPosition({1.0f, 2.0f, 5.0f});
    camera->ChangeTrainCamera(anchor, look);
    engine.tick();
    garage->isCamRotation = true;
    // Lifted 50 pixels right of where it went down, with no move in between.
    steps->frames.push_back([](engine::Input& in) { in.touchBegin(0, {500, 300}); });
    // The lift carries a new position of its own, and those 50 pixels must still count: x goes
    // from 1 to 2.
    steps->frames.push_back([](engine::Input& in) { in.touchEnd(0, {550, 300}); });
    engine.runFrames(2);
    EXPECT_NEAR(anchorAt().x, 2.0f, 1e-4f);
    EXPECT_FALSE(camera->_bIsTouch);
    // A touch outside the zone does not spoil the next one.
    swipe({900, 300}, {{800, 300}});
    // Starting at 900, outside the zone, the swipe is ignored even though it moves inside; the
    // next one takes 50 pixels left off x 2.
    EXPECT_NEAR(anchorAt().x, 2.0f, 1e-4f);
    swipe({500, 300}, {{450, 300}});
    EXPECT_NEAR(anchorAt().x, 1.0f, 1e-4f);
}

// The lock pauses reading but keeps the touch and its last read position. After the lock the
// finger has gone from 500 to 600, so x gains 2 and reaches 3. Measuring from the unread 550 would
// give 2.
TEST_F(GarageCamera, AFollowedTouchSurvivesTheCameraBeingLockedAgain) {
    anchor->transform().setLocalPosition({1.0f, 2.0f, 5.0f});
    camera->ChangeTrainCamera(anchor, look);
    engine.tick();
    garage->isCamRotation = true;
    steps->frames.push_back([](engine::Input& in) { in.touchBegin(0, {500, 300}); });
    engine.tick();
    garage->isCamRotation = false;
    steps->frames.push_back([](engine::Input& in) { in.touchMove(0, {550, 300}); });
    engine.tick();
    EXPECT_NEAR(anchorAt().x, 1.0f, 1e-4f) << "not read while locked";
    EXPECT_TRUE(camera->_bIsTouch);
    garage->isCamRotation = true;
    steps->frames.push_back([](engine::Input& in) { in.touchMove(0, {600, 300}); });
    engine.tick();
    EXPECT_NEAR(anchorAt().x, 3.0f, 1e-4f) << "measured from where it was last read";
}

}  // namespace
