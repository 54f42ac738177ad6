/*
 * Puts a submarine and tracked objects into a small world, runs single frames and reads back where
 * the radar places its markers, how it scales them and what it logs. A tracked object gets an
 * entry in the static BinnacleScript::radarMarkers when it starts, so a frame has to run before a
 * test can index that list, and the entries stand in creation order. From then on the radar moves
 * the icons each frame by the object's place relative to the submarine. Hiding is done through
 * scale: 0 is hidden, 1 is shown. The last tests cover the minimap camera and the compass needles.
 */
#include "game/hud/BinnacleScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "game/core/SceneNames.h"
#include "game/hud/BinnacleTrackedObjectScript.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// A 200 x 200 radar widget with its "__RadarLayer" and default marker, and a
// submarine tagged "Player" with the two children the radar expects.
struct Binnacle : ::testing::Test, testing_support::UiFixture {
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    engine::Canvas* hud = nullptr;
    engine::GameObject* widget = nullptr;
    engine::GameObject* layer = nullptr;
    engine::Image* defaultMarker = nullptr;
    engine::GameObject* sub = nullptr;

    void SetUp() override {
        BinnacleScript::radarMarkers.clear();  // the list lives for the run; each test is a new run
        // Static like the list, so a picture from the previous test's engine would otherwise carry
        // over.
        BinnacleScript::fallbackMarkerImage.reset();
        engine::Log::addSink(log);
        hud = &canvas("HUD");
        widget = &element("Radar", *hud, {200, 200}, {300, 100}).gameObject();
        layer = &element(SceneNames::Object::RadarLayer, *widget->getComponent<engine::RectTransform>(), {200, 200}).gameObject();
        defaultMarker = &image("Blip", *widget->getComponent<engine::RectTransform>(), {8, 8});
        sub = &submarine(2);
    }
    // The sink was added to a log shared by the whole run, so it is taken out again to keep later
    // tests from writing into it.
    void TearDown() override { engine::Log::removeSink(log); }

    // The number of children matters: with only one, the radar finds its player but reports a
    // missing playerCamera.
    engine::GameObject& submarine(int children) {
        auto& s = engine.world().createObject("Submarine");
        s.setTag(SceneNames::Tag::Player);
        for (int i = 0; i < children; ++i) engine.world().createObject("Part", &s.transform());
        return s;
    }
    BinnacleScript& radar(bool withDefault = true) {
        auto& b = widget->addComponent<BinnacleScript>();
        if (withDefault) b.defaulMarkerImage = defaultMarker;
        return b;
    }
    // With no picture of its own the object gets the radar's default marker. The picture is set
    // before the first frame starts the object.
    engine::GameObject& tracked(const char* name, glm::vec3 at, engine::Image* own = nullptr) {
        auto& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BinnacleTrackedObjectScript>().radarMarkerImage = own;
        return o;
    }
    engine::GameObject& icon(size_t i) { return *BinnacleScript::radarMarkers.at(i).icon.get(); }
    // Where marker i sits from the radar's centre, in pixels.
    glm::vec2 offset(size_t i) {
        // Both positions are in screen pixels, so subtracting the layer's removes the place of the
        // widget on the canvas.
        return glm::vec2(icon(i).transform().position() - layer->transform().position());
    }
    static void expectNear(glm::vec2 got, glm::vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
};

// The rim of the 200-pixel widget is 100 pixels from the centre and stands for 20 units, so one
// unit is 5 pixels and 10 units land at 50. Between 20 and 30 the marker is held on the rim.
// Beyond 30 it is hidden.
TEST_F(Binnacle, MarkersSitAtTheScaledDistancePinnedToTheRimOrHidden) {
    struct Case {
        const char* what;
        glm::vec3 at;
        std::optional<glm::vec2> offset;  // none: not moved
        // The scale is planted before the frame and compared after it. A value of 0.5 that
        // survives shows that the radar did not write the scale at exactly 20 or 30, as both
        // limits are exclusive.
        float scaleBefore, scaleAfter;
    };
    const std::vector<Case> cases = {
        {"10 north: half way up", {0, 0, 10}, glm::vec2(0, 50), 1, 1},
        {"10 east: half way right", {10, 0, 0}, glm::vec2(50, 0), 1, 1},
        {"10 south-west", {-10, 0, -10}, glm::vec2(-50, -50), 1, 1},
        {"height does not count", {0, 40, 10}, glm::vec2(0, 50), 1, 1},
        {"25 north: pinned to the rim and shown", {0, 0, 25}, glm::vec2(0, 100), 0, 1},
        {"exactly 20: on the rim, scale untouched", {0, 0, 20}, glm::vec2(0, 100), 0.5f, 0.5f},
        {"exactly 30: on the cull radius, kept there with its scale", {0, 0, 30}, glm::vec2(0, 150), 0.5f, 0.5f},
        {"31 north: hidden and left where it was", {0, 0, 31}, std::nullopt, 1, 0},
    };
    BinnacleScript& b = radar();
    b.markerCompassing = false;
    sub->transform().setEulerAngles({0, 70, 0});  // ignored when north-up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier ships stay in the world. Only their entries go, so index 0 is the ship of
        // this case.
        BinnacleScript::radarMarkers.clear();
        tracked("Ship", c.at);
        frame();  // starts the ship: its marker appears
        ASSERT_EQ(BinnacleScript::radarMarkers.size(), 1u);
        icon(0).transform().setLocalScale(glm::vec3(c.scaleBefore));
        // A known position away from any expected result, so that a marker the radar leaves alone
        // can be recognised.
        icon(0).transform().setPosition({1, 2, 0});
        frame();
        EXPECT_FLOAT_EQ(icon(0).transform().localScale().x, c.scaleAfter);
        if (c.offset) {
            EXPECT_EQ(icon(0).transform().parent(), &layer->transform());
            expectNear(offset(0), *c.offset);
        } else {
            expectNear(glm::vec2(icon(0).transform().position()), {1, 2});
        }
    }
}

TEST_F(Binnacle, OnABigScreenMarkersSpreadOverTheWidgetAsDrawn) {
    engine.input().setScreenSize(2560, 1600);  // the canvas draws two pixels a unit
    BinnacleScript& b = radar();
    b.markerCompassing = false;
    tracked("Ship", {10, 0, 0});
    frame();
    frame();
    // 200 canvas units are 400 pixels here and the rim is 200 pixels out, so 10 of 20 units give
    // 100.
    expectNear(offset(0), {100, 0});  // half way to the rim of a 400-pixel widget
}

// The angle on the radar is the object's bearing plus northModifier, less the submarine's yaw when
// heading-up. For bearing 90, yaw 90 and north 90 that is 90, so the marker sits to the right.
TEST_F(Binnacle, HeadingUpTurnsMarkersWithTheSubmarineAndNorthUpDoesNot) {
    struct Case {
        bool compassing;
        float yaw, north;
        glm::vec3 at;
        glm::vec2 offset;
    };
    const std::vector<Case> cases = {
        {true, 90, 0, {10, 0, 0}, {0, 50}},    // straight ahead shows straight up
        {true, 90, 0, {0, 0, 10}, {-50, 0}},   // north is on the left when heading east
        {true, 0, 0, {0, 0, 10}, {0, 50}},
        {false, 90, 0, {10, 0, 0}, {50, 0}},   // north-up: east is right whatever the heading
        {false, 0, 90, {0, 0, 10}, {50, 0}},   // north turned a quarter: +z shows to the right
        {true, 90, 90, {10, 0, 0}, {50, 0}},
    };
    BinnacleScript& b = radar();
    // Starts on top of the submarine just to get its marker. Each case then moves the same ship.
    tracked("Ship", {0, 0, 0});
    frame();
    engine::GameObject& ship = *BinnacleScript::radarMarkers.at(0).owner.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.compassing ? "heading-up" : "north-up") << " yaw " << c.yaw
                                          << " north " << c.north);
        b.markerCompassing = c.compassing;
        b.northModifier = c.north;
        sub->transform().setEulerAngles({0, c.yaw, 0});
        ship.transform().setPosition(c.at);
        frame();
        expectNear(offset(0), c.offset);
    }
}

// Inside the rim the radar moves a marker but leaves its scale alone. Only the band between 20 and
// 30 sets it back to 1, so a jump from 40 to 5 skips the step that would show it.
TEST_F(Binnacle, AMarkerBackFromBeyondTheCullRadiusStaysHiddenUntilItCrossesTheBand) {
    radar().markerCompassing = false;
    engine::GameObject& ship = tracked("Ship", {0, 0, 40});
    frame();
    struct Step {
        float north;
        float scale;
    };
    // 40: hidden; 5: inside the rim in one jump, still hidden; 25: in the
    // band, shown; 5 again: stays shown.
    for (const Step s : {Step{40, 0}, Step{5, 0}, Step{25, 1}, Step{5, 1}}) {
        SCOPED_TRACE(s.north);
        ship.transform().setPosition({0, 0, s.north});
        frame();
        EXPECT_FLOAT_EQ(icon(0).transform().localScale().x, s.scale);
    }
    // 5 units at 5 pixels each. The position is kept up to date whatever the scale is.
    expectNear(offset(0), {0, 25});
}

TEST_F(Binnacle, EachTrackedObjectGetsACopyOfItsOwnOrTheDefaultMarker) {
    // Size and colour differ from the 8 x 8 default, so the copy shows which picture it was made
    // from.
    engine::Image& own = image("Arrow", *widget->getComponent<engine::RectTransform>(), {12, 6});
    own.color = engine::Color::red();
    radar();
    tracked("A", {0, 0, 5});
    tracked("B", {0, 0, 5}, &own);
    frame();
    ASSERT_EQ(BinnacleScript::radarMarkers.size(), 2u);
    auto* a = icon(0).getComponent<engine::Image>();
    auto* b = icon(1).getComponent<engine::Image>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, defaultMarker) << "a copy, not the default marker itself";
    EXPECT_NE(b, &own);
    EXPECT_EQ(b->color, engine::Color::red());
    EXPECT_EQ(icon(1).getComponent<engine::RectTransform>()->sizeDelta(), glm::vec2(12, 6));
    EXPECT_EQ(icon(0).getComponent<engine::RectTransform>()->sizeDelta(), glm::vec2(8, 8));
}

TEST_F(Binnacle, RemovingATrackedObjectKeepsTheOthersInOrderAndStripsItsMarker) {
    radar();
    tracked("A", {0, 0, 5});
    engine::GameObject& b = tracked("B", {0, 0, 5});
    tracked("C", {0, 0, 5});
    frame();
    // Taken before the removal, because afterwards index 1 is C's marker.
    engine::GameObject& bIcon = icon(1);
    engine.world().destroy(b);
    frame();
    ASSERT_EQ(BinnacleScript::radarMarkers.size(), 2u);
    // Entries are removed without reordering, so A and C keep their relative order.
    EXPECT_EQ(BinnacleScript::radarMarkers[0].owner->name(), "A");
    EXPECT_EQ(BinnacleScript::radarMarkers[1].owner->name(), "C");
    EXPECT_FALSE(bIcon.isDestroying()) << "the copy stays, without its picture";
    EXPECT_EQ(bIcon.getComponent<engine::Image>(), nullptr);
}

TEST_F(Binnacle, StartReportsWhatIsMissingAndNoPictureMeansNoMarker) {
    // The frame lets the destruction finish, so the search by tag finds only the new submarine
    // with a single child.
    engine.world().destroy(*sub);
    frame();
    submarine(1);
    radar(false);
    tracked("Ship", {0, 0, 5});
    frame();
    EXPECT_TRUE(log->contains(engine::LogLevel::Error,
                              "RADAR: You need to an image to the \"Default Marker Image\" public variable, it can be an "
                              "image file or a rect moldpiece.\n You must do this or any tracked object without a "
                              "custom marker will not display"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "RADAR: You must assign a playerCamera!"));
    // The player is found here and only its camera is missing, so the two checks report
    // separately.
    EXPECT_FALSE(log->contains("RADAR: You must assign a player!"));
    // With neither an own nor a default picture, the object gets no entry in the list at all.
    EXPECT_TRUE(BinnacleScript::radarMarkers.empty());
}

TEST_F(Binnacle, WithoutAPlayerItSaysSo) {
    // The submarine still has both children, but the radar looks it up by tag. Without a player it
    // reports the camera as missing too.
    sub->setTag("Untagged");
    radar();
    frame();
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "RADAR: You must assign a player!"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "RADAR: You must assign a playerCamera!"));
}

// The camera becomes a child of the submarine, yet its pose is checked in world space. With the
// submarine at height -4 it ends at 10, and radarRadius becomes its orthographic size.
TEST_F(Binnacle, TheMinimapCameraHoversOverTheSubmarineLookingDown) {
    auto& camObject = engine.world().createObject("MiniMapCamera");
    auto& cam = camObject.addComponent<engine::Camera>();
    BinnacleScript& b = radar();
    b.miniMapCamera = &cam;
    b.radarRadius = 35;
    b.northModifier = 30;
    sub->transform().setPosition({12, -4, 7});
    sub->transform().setEulerAngles({0, 100, 0});
    for (bool compassing : {true, false}) {
        SCOPED_TRACE(compassing ? "heading-up" : "north-up");
        b.markerCompassing = compassing;
        frame();
        EXPECT_EQ(camObject.transform().parent(), &sub->transform());
        const glm::vec3 at = camObject.transform().position();
        EXPECT_NEAR(at.x, 12, 1e-4f);
        EXPECT_NEAR(at.y, 10, 1e-4f);
        EXPECT_NEAR(at.z, 7, 1e-4f);
        EXPECT_FLOAT_EQ(cam.orthographicSize, 35);
        const glm::vec3 down = camObject.transform().forward();
        EXPECT_NEAR(down.y, -1, 1e-4f);
        // The top of the map is where the camera's up points.
        const glm::vec3 top = camObject.transform().up();
        // Heading-up gives yaw 100 less north 30, which is 70. North-up ignores the yaw and leaves
        // -30. The map's top is then the horizontal direction (sin, cos) of that angle, which
        // agrees with how the markers are turned.
        const float yaw = compassing ? 70.0f : -30.0f;
        EXPECT_NEAR(top.x, std::sin(glm::radians(yaw)), 1e-4f);
        EXPECT_NEAR(top.z, std::cos(glm::radians(yaw)), 1e-4f);
    }
}

// Yaw 100 less northModifier 10 leaves a quarter turn, which is easy to tell apart in the two
// directions.
TEST_F(Binnacle, NeedlesTurnWithTheHeadingAndReversedOnesTheOtherWay) {
    auto& needle = engine.world().createObject("Needle", &widget->transform());
    auto& reverse = engine.world().createObject("Reverse", &widget->transform());
    BinnacleScript& b = radar();
    b.compassingObjects = {&needle};
    b.reverseCompassingObjects = {&reverse};
    b.northModifier = 10;
    sub->transform().setEulerAngles({0, 100, 0});
    frame();
    // Rotating the up vector gives the direction in which the needle's tip points.
    const glm::vec3 n = needle.transform().rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 r = reverse.transform().rotation() * glm::vec3(0, 1, 0);
    // 90 degrees about +z takes up to −x; about −z to +x.
    EXPECT_NEAR(n.x, -1, 1e-4f);
    EXPECT_NEAR(r.x, 1, 1e-4f);
}

}  // namespace
