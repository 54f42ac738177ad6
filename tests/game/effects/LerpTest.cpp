/*
 * Tests Lerp, which shuttles an object between two markers at a steady speed and flips reverseMove
 * on reaching one. The fixture sets up markers 10 m apart and a helper that wires a mover to them;
 * each test then picks whether the component moves its own object or another one. The tests step
 * the engine and read positions, turn times and the direction flag. They also cover moving,
 * coinciding and destroyed markers, and a stopped clock.
 */
#include "game/effects/Lerp.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"

namespace {

// The engine must stay declared above the markers: members initialise in declaration order, and
// marker() already uses the engine while a and b are being set up.
struct Shuttle : ::testing::Test {
    engine::Engine engine;
    engine::GameObject& a = marker("A", {0, 5, 0});
    engine::GameObject& b = marker("B", {10, 5, 0});
    engine::GameObject& marker(const char* name, glm::vec3 at) {
        auto& m = engine.world().createObject(name);
        m.transform().setPosition(at);
        return m;
    }
    // Leaves the target open. The caller must set moveThisObject or objectToUse before the first
    // tick, as the first move happens there.
    Lerp& mover(engine::GameObject& on, float speed) {
        auto& lerp = on.addComponent<Lerp>();
        lerp.pointA = &a;
        lerp.pointB = &b;
        lerp.moveSpeed = speed;
        return lerp;
    }
};

// Ten metres at 2 m/s: five seconds a leg. The first frame stands on A and
// turns at once, so the prop jumps to B and its first leg ends back at A.
TEST_F(Shuttle, TurnsAtBothMarkersAndTakesLengthOverSpeedPerLeg) {
    auto& lamp = engine.world().createObject("Lamp");
    Lerp& lerp = mover(lamp, 2.0f);
    lerp.moveThisObject = true;

    engine.tick();
    EXPECT_EQ(lamp.transform().position(), a.transform().position());
    EXPECT_TRUE(lerp.reverseMove) << "arriving on its starting marker turns it";
    EXPECT_FLOAT_EQ(lerp.journeyLength, 10.0f);
    engine.tick();
    EXPECT_NEAR(lamp.transform().position().x, 10.0f - 2.0f / 60.0f, 1e-4f) << "the first leg starts from B";

    std::vector<double> turns;
    std::vector<float> xs;
    bool direction = lerp.reverseMove;
    // Turns are due about 5, 10 and 15 s after the first leg began, so 16 s holds three and stops
    // well short of a fourth at 20 s.
    engine.runFor(16.0, [&] {
        xs.push_back(lamp.transform().position().x);
        if (lerp.reverseMove != direction) {
            turns.push_back(engine.time().time());
            direction = lerp.reverseMove;
            const glm::vec3 at = lamp.transform().position();
            EXPECT_TRUE(at == a.transform().position() || at == b.transform().position()) << "turns on a marker only";
        }
    });
    ASSERT_EQ(turns.size(), 3u);
    const double first = 1.0 / 60.0;  // where the first leg began
    // The tolerance of one and a half frames allows for a turn being seen only on a frame
    // boundary.
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], first + 5.0 * (i + 1), 1.5 / 60.0) << i;
    EXPECT_EQ(lerp.reverseMove, false) << "the three turns: at A, at B, at A again";
    // Steady speed along the way: 2 m/s is 1/30 m a frame away from the ends.
    const float step = xs[100] - xs[99];
    // Samples 99 and 100 lie about 1.7 s into a 5 s leg, far from a turn. The absolute value is
    // needed because x may be falling.
    EXPECT_NEAR(std::abs(step), 2.0f / 60.0f, 1e-4f);
    for (float x : xs) {
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 10.0f);
    }
}

TEST_F(Shuttle, MovesAnotherObjectAndFollowsMarkersThatMove) {
    auto& rig = engine.world().createObject("Rig");
    auto& light = engine.world().createObject("Light");
    light.transform().setPosition({-50, 0, 0});
    Lerp& lerp = mover(rig, 1.0f);
    lerp.objectToUse = &light;
    lerp.reverseMove = true;  // starts on B
    engine.tick();
    EXPECT_EQ(light.transform().position(), b.transform().position());
    EXPECT_EQ(rig.transform().position(), glm::vec3(0.0f)) << "its own object stays";
    EXPECT_FALSE(lerp.reverseMove);

    b.transform().setPosition({10, 25, 0});  // the far marker rises
    // The length stays at the 10 m first measured, so 5 s at 1 m/s is half a leg although the
    // markers are now about 22.4 m apart. Half way between y 5 and y 25 gives 15.
    engine.runFor(5.0);
    const glm::vec3 at = light.transform().position();
    EXPECT_NEAR(at.x, 5.0f, 0.05f) << "half a leg in five seconds at 1 m/s";
    EXPECT_NEAR(at.y, 15.0f, 0.1f) << "towards where B is now";
    EXPECT_FLOAT_EQ(lerp.journeyLength, 10.0f) << "the length is measured once";
}

TEST_F(Shuttle, StandsStillWhileGameTimeDoesAndWithoutAMarker) {
    auto& lamp = engine.world().createObject("Lamp");
    Lerp& lerp = mover(lamp, 2.0f);
    lerp.moveThisObject = true;
    engine.runFor(1.0);
    const glm::vec3 at = lamp.transform().position();
    // Zero time scale stops game time while frames still run, so the mover must add no distance.
    engine.time().setTimeScale(0.0f);
    engine.runFor(1.0);
    EXPECT_EQ(lamp.transform().position(), at);
    engine.time().setTimeScale(1.0f);
    engine.world().destroy(b);
    // The reference b must not be used after this tick, as its object is gone.
    engine.tick();  // gone at the end of this frame
    const glm::vec3 left = lamp.transform().position();
    engine.runFor(1.0);
    EXPECT_EQ(lamp.transform().position(), left) << "a marker gone leaves the prop where it was";
}

// The journey length is zero here. A division by it that put NaN into the position would fail the
// equality check, since NaN equals nothing.
TEST_F(Shuttle, MarkersTogetherHoldThePropOnThem) {
    b.transform().setPosition(a.transform().position());
    auto& lamp = engine.world().createObject("Lamp");
    mover(lamp, 2.0f).moveThisObject = true;
    engine.runFor(1.0);
    EXPECT_EQ(lamp.transform().position(), a.transform().position());
}

}  // namespace
