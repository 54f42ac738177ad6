/*
 * Covers who receives a message sent by name and what is logged when nobody does. Each test builds
 * a small tree of objects, clears the journal of the callbacks that building caused, sends, and
 * then compares the journal and, in most cases, the captured log. A receiver that is absent is an
 * error, one that is present but inactive or dying is a warning, and DontRequireReceiver silences
 * both.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::SendOptions;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::Recorder;

namespace {

// Offers no methods of its own, so it stands for a component that cannot take a message.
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
    // The sunk ship does have a Count method, so its absence from the journal below is due to its
    // being inactive.
    sunk.setActive(false);
    journal->clear();

    group.broadcastMessage("Count", engine::Arg(7), SendOptions::DontRequireReceiver);
    // The group itself has no receiver, yet the call goes on to its children and to their
    // children, parent before child.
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
    // Without the last argument a receiver is required, so the same message that passed silently
    // above is now logged as an error.
    o.sendMessage("DAMAGE", engine::Arg(5.0f));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "'DAMAGE' has no receiver on 'turret'"));
}

TEST(Messages, AReceiverThatIsInactiveOrDyingIsNamedAsSuch) {
    Engine engine;
    LogCapture log;
    auto journal = std::make_shared<Journal>();
    auto& w = engine.world();
    auto& group = w.createObject("EnemyGroup");
    auto& hidden = w.createObject("hidden", &group.transform());
    hidden.addComponent<Recorder>(journal, "H");
    auto& fleet = w.createObject("fleet", &group.transform());
    w.createObject("a", &fleet.transform()).addComponent<Recorder>(journal, "A");
    // The object "a" stays switched on itself but becomes inactive through the fleet. Together
    // with "hidden" it makes the two receivers that the broadcast warning counts.
    fleet.setActive(false);
    // Its last words go to an object already being destroyed.
    struct LastWords : engine::Component {
        void onDestroy() override { gameObject().sendMessage("Ping"); }
    };
    auto& sunk = w.createObject("sunk");
    sunk.addComponent<Recorder>(journal, "S");
    sunk.addComponent<LastWords>();
    hidden.setActive(false);
    journal->clear();

    hidden.sendMessage("Ping");
    group.broadcastMessage("Ping");
    w.destroy(sunk);
    // No frame runs in this test, so pending destruction is carried out by hand; onDestroy has to
    // run before the journal and log are checked.
    w.flushDestroyed();
    // No ping is recorded for S, although its component has the method: by the time LastWords
    // sends, the object is already being destroyed.
    EXPECT_EQ(*journal, (Journal{"S:disable", "S:destroy"}));
    EXPECT_TRUE(log->contains(engine::LogLevel::Warning,
                              "Message 'Ping' not delivered: its receiver on 'hidden' is inactive"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Warning,
                              "Message 'Ping' not delivered: its receiver on 'sunk' is being destroyed"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Warning,
                              "Broadcast 'Ping' not delivered under 'EnemyGroup': its 2 receivers are on inactive "
                              "or dying objects"));
    // An undelivered message must give one kind of report: a receiver that exists but cannot
    // listen must not also be called missing.
    for (const auto& line : log->lines()) EXPECT_EQ(line.text.find("has no receiver"), std::string::npos) << line.text;
    // Not required, nothing is said.
    log->clear();
    group.broadcastMessage("Ping", {}, SendOptions::DontRequireReceiver);
    EXPECT_TRUE(log->lines().empty());
}

TEST(Messages, SendMessageStaysOnTheObject) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto& parent = engine.world().createObject("p");
    parent.addComponent<Recorder>(journal, "P");
    engine.world().createObject("c", &parent.transform()).addComponent<Recorder>(journal, "C");
    journal->clear();
    parent.sendMessage("Ping");
    // The child has the same method and is active, so it would show up here if the message
    // travelled down the tree.
    EXPECT_EQ(*journal, (Journal{"P:ping"}));
}

}  // namespace
