// getComponent answers from a table of class pairs: these check that the
// table gives what dynamic_cast would, for every shape of class the game
// uses, and that lookups follow components being added and removed.

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

struct Pointerish {  // an interface beside Component, as pointer handlers are
    virtual ~Pointerish() = default;
    int presses = 0;
};
struct Picture : Component {
    double tint = 1.0;
};
struct Label : Picture {};
struct Knob : Picture, Pointerish {};
struct Lonely : Component {};
// The Component part of these sits at a different place in each class, so a
// table keyed by the wrong class would hand back a wrong address.
struct Counted : virtual Component {
    int count = 0;
};
struct PaddedCounted : Pointerish, virtual Component, Counted {
    char padding[24] = {};
};

TEST(ComponentTypes, FindsTheFirstComponentOfTheClassOrDerivedFromIt) {
    Engine engine;
    GameObject& o = engine.world().createObject("widget");
    auto& lonely = o.addComponent<Lonely>();
    auto& label = o.addComponent<Label>();
    auto& knob = o.addComponent<Knob>();

    EXPECT_EQ(o.getComponent<Lonely>(), &lonely);
    EXPECT_EQ(o.getComponent<Picture>(), &label) << "a derived class counts, and the first one wins";
    EXPECT_EQ(o.getComponent<Knob>(), &knob);
    EXPECT_EQ(o.getComponent<Pointerish>(), static_cast<Pointerish*>(&knob));
    EXPECT_EQ(o.getComponent<Counted>(), nullptr);
    EXPECT_EQ(o.getComponent<Component>(), &lonely);
    EXPECT_EQ(o.getComponents<Picture>(), (std::vector<Picture*>{&label, &knob}));
    EXPECT_EQ(lonely.getComponent<Knob>(), &knob);

    // The same pairs asked again come from the table; another object's
    // components of the same classes get their own addresses.
    GameObject& other = engine.world().createObject("other");
    auto& otherKnob = other.addComponent<Knob>();
    EXPECT_EQ(other.getComponent<Pointerish>(), static_cast<Pointerish*>(&otherKnob));
    EXPECT_EQ(other.getComponent<Label>(), nullptr);
    EXPECT_EQ(o.getComponent<Pointerish>(), static_cast<Pointerish*>(&knob));
}

TEST(ComponentTypes, VirtualBasesAndCrossCastsLandOnTheRightPart) {
    Engine engine;
    GameObject& o = engine.world().createObject("counters");
    auto& counted = o.addComponent<Counted>();
    auto& padded = o.addComponent<PaddedCounted>();
    GameObject& p = engine.world().createObject("padded only");
    auto& second = p.addComponent<PaddedCounted>();

    for (int round = 0; round < 2; ++round) {  // the first computes the answers, the second reads them back
        EXPECT_EQ(o.getComponent<Counted>(), &counted);
        EXPECT_EQ(o.getComponents<Counted>(), (std::vector<Counted*>{&counted, static_cast<Counted*>(&padded)}));
        EXPECT_EQ(o.getComponent<Pointerish>(), static_cast<Pointerish*>(&padded));
        EXPECT_EQ(p.getComponent<Counted>(), static_cast<Counted*>(&second));
        EXPECT_EQ(p.getComponent<PaddedCounted>(), &second);
        EXPECT_EQ(p.getComponent<Picture>(), nullptr);
    }
    p.getComponent<Counted>()->count = 7;
    EXPECT_EQ(second.count, 7);
}

TEST(ComponentTypes, LookupsFollowComponentsAddedAndDestroyed) {
    Engine engine;
    GameObject& o = engine.world().createObject("changing");
    auto& first = o.addComponent<Label>();
    EXPECT_EQ(o.getComponent<Picture>(), &first);
    EXPECT_EQ(o.getComponent<Knob>(), nullptr);

    auto& knob = o.addComponent<Knob>();
    engine.world().destroy(first);
    engine.tick();
    EXPECT_EQ(o.getComponent<Picture>(), &knob);
    EXPECT_EQ(o.getComponent<Label>(), nullptr);

    auto& again = o.addComponent<Label>();
    EXPECT_EQ(o.getComponent<Label>(), &again);
    EXPECT_EQ(o.getComponentInChildren<Pointerish>(), static_cast<Pointerish*>(&knob));
}

}  // namespace
