/*
 * Fires missiles from a real launcher inside a small engine world and checks where each one
 * appears. A probe on the "Missile" template writes every copy's pose into a list owned by the
 * fixture, so the tests count and compare launches without looking at the missiles themselves.
 * Ordinary shots go through the level controller's HeadAttack, while special shots are called on
 * the launcher directly. Fields that a test changes before its first tick, such as the stock, are
 * in place when the launcher starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/GameManger.h"
#include "game/player/Attack.h"
#include "game/player/Launcher.h"

namespace {

// Compares axis by axis with an absolute tolerance, so one axis that is off by more than eps fails
// the whole check.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

struct Launch {
    glm::vec3 position;
    glm::quat rotation;
};

// Notes where each missile copy is placed.
class LaunchProbe : public engine::Component {
public:
    explicit LaunchProbe(std::vector<Launch>& log) : log_(log) {}
    // The pose is read once, on waking, so the checks hold only if a copy is already placed and
    // turned by then; later flight does not alter the record.
    void awake() override { log_.push_back({transform().position(), transform().rotation()}); }

private:
    std::vector<Launch>& log_;
};

// A launcher at the origin yawed 90° (so it faces +x), its launch points to
// port and starboard, and a level controller for the missile button's relay.
class LauncherFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the engine goes first, then the physics module it
    // was given, and last this list, to which the probes hold a reference.
    std::vector<Launch> launches;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    engine::PhysicsWorld physics;
    engine::Engine engine;
    Launcher* launcher = nullptr;
    GameManger* controller = nullptr;
    engine::GameObject* target = nullptr;

    void SetUp() override {
        engine::Log::addSink(log);
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
        engine.templates().add("Missile", [this](engine::GameObject& root) { root.addComponent<LaunchProbe>(launches); });
        auto scope = engine.world().construct();
        controller = &engine.world().createObject("GameManger").addComponent<GameManger>();
        auto& body = engine.world().createObject("Launcher");
        // With this yaw the local point (-1, 0, 2) lies at world (2, 0, 1) and (1, 0, 2) at (2, 0,
        // -1), so the two launch points can be told apart by z.
        body.transform().setEulerAngles({0, 90, 0});
        auto& head1 = engine.world().createObject("Head1", &body.transform());
        head1.transform().setLocalPosition({-1, 0, 2});
        auto& head2 = engine.world().createObject("Head2", &body.transform());
        head2.transform().setLocalPosition({1, 0, 2});
        target = &engine.world().createObject("Aim");
        target->transform().setPosition({0, 10, 0});
        launcher = &body.addComponent<Launcher>();
        launcher->head1 = &head1;
        launcher->head2 = &head2;
        launcher->MissileMoldpiece = "Missile";
        launcher->Target = target;
    }
    // Log sinks are global, so one left behind would go on collecting messages from later tests.
    void TearDown() override { engine::Log::removeSink(log); }

    glm::vec3 head(int n) const {
        return (n == 1 ? launcher->head1 : launcher->head2)->transform().position();
    }
};

TEST_F(LauncherFixture, MissileButtonPressesAlternateBetweenTheLaunchPointsStartingWithTheFirst) {
    engine.tick();
    // The controller is never handed this launcher, so the shared instance is checked before its
    // button is pressed.
    ASSERT_EQ(Launcher::instance.get(), launcher);
    for (int i = 0; i < 3; ++i) controller->HeadAttack();
    ASSERT_EQ(launches.size(), 3u);
    const int expected[] = {1, 2, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(launches[i].position, head(expected[i]))) << "press " << i;
        EXPECT_TRUE(near(launches[i].rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0))) << "the launcher's heading";
    }
    // The selector wraps instead of counting presses: after three it reads 1, not 3.
    EXPECT_EQ(launcher->count, 1);
}

// A level's stock: each press spends one, the button's figure follows, and
// an empty launcher fires nothing; with no stock set there is no limit.
TEST_F(LauncherFixture, AStockOfMissilesRunsOutAndItsButtonShowsWhatIsLeft) {
    auto& label = engine.world().createObject("MissilesText").addComponent<engine::Text>();
    launcher->missiles = 2;
    launcher->missilesText = &label;
    engine.tick();
    EXPECT_EQ(label.text, "2");
    // Four presses meet a stock of two: the last two must neither launch nor take the stock below
    // zero.
    for (int i = 0; i < 4; ++i) controller->HeadAttack();
    EXPECT_EQ(launches.size(), 2u);
    EXPECT_EQ(launcher->missiles, 0);
    EXPECT_EQ(label.text, "0");
    EXPECT_TRUE(log->contains("Missile fired, 0 left"));

    // Lifting the limit on an empty launcher works at once: 2 earlier launches plus 30 make 32,
    // and the marker value is not counted down.
    launcher->missiles = Launcher::kNoLimit;
    for (int i = 0; i < 30; ++i) controller->HeadAttack();
    EXPECT_EQ(launches.size(), 32u);
    EXPECT_EQ(launcher->missiles, Launcher::kNoLimit);
}

TEST_F(LauncherFixture, TheSpecialMissileFiresOnceUntilAMissileRearmsIt) {
    engine.tick();
    launcher->SpecialAttackMissile();
    launcher->SpecialAttackMissile();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(near(launches[0].position, head(2)));
    EXPECT_FALSE(launcher->insatantiate);
    // Built by hand and not from the template, this missile carries no probe and adds nothing to
    // the launch list.
    engine::GameObject& m = engine.world().createObject("Missile");
    m.addComponent<Attack>().Fire();
    EXPECT_TRUE(log->contains("Missile Fired"));
    launcher->SpecialAttackMissile();
    EXPECT_EQ(launches.size(), 2u);
    EXPECT_EQ(launcher->count, 0) << "the special launch leaves the alternation alone";
}

TEST_F(LauncherFixture, TheSpecialLaunchLooksAlongTheWorldsForwardAxisAndNudgesTowardsTarget) {
    {
        auto scope = engine.world().construct();
        auto& wall = engine.world().createObject("Wall");
        wall.transform().setPosition({0, 0, 40});
        wall.addComponent<engine::BoxCollider>(glm::vec3(4, 4, 4));
    }
    engine.runFrames(2);
    launcher->SpecialAttackMissile();
    // The launcher faces +x while the wall stands on +z, so this line can appear only if the look
    // ignores the launcher's heading. The figures are the wall's own position, not the point hit.
    EXPECT_TRUE(log->contains("Name !Wall (0.0, 0.0, 40.0)"));
    // 50 m/s over one 1/60 s frame, straight up towards the aim point.
    EXPECT_TRUE(near(launcher->transform().position(), glm::vec3(0, 50.0f / 60.0f, 0)));

    // Facing +x, with nothing ahead along +z: no log line and no nudge.
    engine.world().destroy(*engine.world().find("Wall"));
    engine.runFrames(2);
    // Undoes what the first launch left: the nudge, the spent special shot and the log line, which
    // would otherwise still match below.
    launcher->transform().setPosition({0, 0, 0});
    launcher->insatantiate = true;
    log->clear();
    launcher->SpecialAttackMissile();
    EXPECT_FALSE(log->contains("Name !"));
    EXPECT_TRUE(near(launcher->transform().position(), glm::vec3(0)));
    // The missile leaves even when nothing is ahead; only the log line and the nudge depend on a
    // hit.
    EXPECT_EQ(launches.size(), 2u);
}

}  // namespace
