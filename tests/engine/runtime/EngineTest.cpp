/*
 * Checks how an engine and its modules find and let go of each other. While an engine lives,
 * Engine::current() answers with it, and its end clears that again. The tests own the modules and
 * register them by reference, so either side can end first; lookups by type and the module's own
 * engine() must then follow. Calling tick() runs a frame, and Counter's render count shows which
 * engine still calls it.
 */
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/runtime/EngineModule.h"

namespace {

// Counts the frames it takes part in.
class Counter : public engine::EngineModule {
public:
    // require<Counter>() puts this text in its error when no such module is registered.
    static constexpr const char* kModuleName = "frame counter";
    int renders = 0;
    void render(engine::Engine&) override { ++renders; }
};

class Other : public engine::EngineModule {
public:
    static constexpr const char* kModuleName = "other";
};

// The message of the std::logic_error `call` throws, or "" when it throws none.
template <class F>
std::string logicError(F&& call) {
    // A call that throws nothing gives "", in which find() returns npos, so the EXPECT_NE checks
    // of the callers fail as they should.
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(Engine, WithoutAnEngineCurrentIsAClearError) {
    ASSERT_EQ(engine::Engine::currentOrNull(), nullptr);
    EXPECT_NE(logicError([] { engine::Engine::current(); }).find("no engine is running"), std::string::npos);
    EXPECT_EQ(engine::Engine::currentModule<Counter>(), nullptr);
    {
        engine::Engine engine;
        EXPECT_EQ(&engine::Engine::current(), &engine);
    }
    EXPECT_EQ(engine::Engine::currentOrNull(), nullptr) << "an ended engine is no longer current";
}

TEST(Engine, ModulesAreFoundByTypeAndAMissingOneIsNamed) {
    engine::Engine engine;
    Counter counter;
    EXPECT_EQ(engine.module<Counter>(), nullptr);
    EXPECT_NE(logicError([&] { engine.require<Counter>(); }).find("frame counter"), std::string::npos);

    Other other;
    engine.addModule(other);
    engine.addModule(counter);
    EXPECT_EQ(engine.module<Counter>(), &counter);
    EXPECT_EQ(&engine.require<Counter>(), &counter);
    EXPECT_EQ(engine.module<Other>(), &other);
    EXPECT_EQ(engine::Engine::currentModule<Counter>(), &counter);
    EXPECT_EQ(counter.engine(), &engine);

    engine.removeModule(counter);
    EXPECT_EQ(engine.module<Counter>(), nullptr);
    EXPECT_EQ(counter.engine(), nullptr);
    EXPECT_EQ(engine.module<Other>(), &other);

    // A module of a derived class answers for its base.
    struct LoudCounter : Counter {};
    // The plain counter was removed above, so loud is the sole match for a lookup by Counter.
    LoudCounter loud;
    engine.addModule(loud);
    EXPECT_EQ(engine.module<Counter>(), &loud);
    EXPECT_EQ(engine.module<LoudCounter>(), &loud);
}

TEST(Engine, AModuleThatEndsFirstLeavesItsEngine) {
    engine::Engine engine;
    auto counter = std::make_unique<Counter>();
    engine.addModule(*counter);
    engine.tick();
    EXPECT_EQ(counter->renders, 1);
    // Destruction has to unregister the module, or the next tick would call render on freed
    // memory.
    counter.reset();
    EXPECT_EQ(engine.module<Counter>(), nullptr);
    engine.tick();  // no call reaches the ended module
}

TEST(Engine, AModuleMayOutliveItsEngineOrMoveToAnother) {
    Counter counter;
    {
        engine::Engine first;
        first.addModule(counter);
    }
    EXPECT_EQ(counter.engine(), nullptr);

    engine::Engine second;
    engine::Engine third;
    second.addModule(counter);
    third.addModule(counter);
    EXPECT_EQ(second.module<Counter>(), nullptr) << "added to another engine, it moves";
    EXPECT_EQ(third.module<Counter>(), &counter);
    second.tick();
    third.tick();
    // Both engines ticked, so 2 would mean that second kept calling the module after it moved to
    // third.
    EXPECT_EQ(counter.renders, 1);
}

}  // namespace
