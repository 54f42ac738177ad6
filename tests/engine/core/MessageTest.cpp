#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::SendOptions;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::Recorder;

namespace {

struct Deaf : engine::Component {};

TEST(Messages, BroadcastReachesTheActiveTreeAndSkipsReceiversWithoutTheMethod) {
    Engine engine;
    LogCapture log;
    auto journal = std::make_shared<Journal>();
    auto& w = engine.world();
    auto& group = w.createObject("EnemyGroup");
    group.addComponent<Deaf>();
    auto& shipA = w.createObject("shipA", &group.transform());
    shipA.addComponent<Recorder>(journal, "A");
    shipA.addComponent<Deaf>();
    auto& deep = w.createObject("deep", &shipA.transform());
    deep.addComponent<Recorder>(journal, "D");
    auto& sunk = w.createObject("sunk", &group.transform());
    sunk.addComponent<Recorder>(journal, "S");
    sunk.setActive(false);
    journal->clear();

    group.broadcastMessage("Count", engine::Arg(7), SendOptions::DontRequireReceiver);
    EXPECT_EQ(*journal, (Journal{"A:count 7", "D:count 7"}));
    EXPECT_TRUE(log->lines().empty());
}

TEST(Messages, ARequiredReceiverThatIsMissingIsLogged) {
    Engine engine;
    LogCapture log;
    auto& o = engine.world().createObject("turret");
    o.addComponent<Deaf>();
    o.sendMessage("DAMAGE", engine::Arg(5.0f), SendOptions::DontRequireReceiver);
    EXPECT_TRUE(log->lines().empty());
    o.sendMessage("DAMAGE", engine::Arg(5.0f));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "'DAMAGE' has no receiver on 'turret'"));
}

TEST(Messages, SendMessageStaysOnTheObject) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto& parent = engine.world().createObject("p");
    parent.addComponent<Recorder>(journal, "P");
    engine.world().createObject("c", &parent.transform()).addComponent<Recorder>(journal, "C");
    journal->clear();
    parent.sendMessage("Ping");
    EXPECT_EQ(*journal, (Journal{"P:ping"}));
}

}  // namespace
