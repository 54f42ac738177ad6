// The frame loop's own costs: dispatching update, keeping many delayed calls
// and routines pending, finding a module through the current engine, and
// looking components up on an object.

#include <benchmark/benchmark.h>

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void update() override { angle += 0.5f; }
};

// One update pass over N components that each do a trivial piece of work.
void BM_UpdateDispatch(benchmark::State& state) {
    engine::Engine engine;
    const auto n = state.range(0);
    for (long i = 0; i < n; ++i) engine.world().createObject("spinner").addComponent<Spinner>();
    engine.tick();  // start them all
    for (auto _ : state) {
        engine.world().runUpdate();
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Seconds per component, printed with an SI prefix ("4.4n" is 4.4 ns).
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

struct Waiter : engine::Component {
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table = engine::MethodTable::of<Waiter>().method("Fire", &Waiter::Fire);
        return table;
    }
    void Fire() { ++fired; }
    int fired = 0;
};

// A frame's routine pass with N delayed calls pending far ahead and N
// routines that wait for a later time: what a level with many enemies and
// their timers costs while nothing is due.
void BM_PendingCallsAndRoutines(benchmark::State& state) {
    engine::Engine engine;
    const auto n = state.range(0);
    auto wait = []() -> engine::Coroutine { co_await engine::seconds(1e6); };
    for (long i = 0; i < n; ++i) {
        auto& w = engine.world().createObject("waiter").addComponent<Waiter>();
        w.invoke("Fire", 1e6 + static_cast<double>(i));
        w.startCoroutine(wait());
    }
    for (auto _ : state) {
        engine.scheduler().runFrame();
    }
    state.counters["pending"] = static_cast<double>(engine.scheduler().pendingCalls() +
                                                    engine.scheduler().runningRoutines());
}
BENCHMARK(BM_PendingCallsAndRoutines)->Arg(10000);

// A whole frame in which N routines each resume once (waiting on the next frame).
void BM_RoutinesResumingEachFrame(benchmark::State& state) {
    engine::Engine engine;
    const auto n = state.range(0);
    auto loop = [](long* counter) -> engine::Coroutine {
        for (;;) {
            ++*counter;
            co_await engine::nextFrame();
        }
    };
    long resumed = 0;
    for (long i = 0; i < n; ++i) engine.world().createObject("r").addComponent<Waiter>().startCoroutine(loop(&resumed));
    for (auto _ : state) {
        engine.tick();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesResumingEachFrame)->Arg(10000);

// N delayed calls firing in one frame: schedule, come due, call by name.
void BM_DelayedCallsFiring(benchmark::State& state) {
    engine::Engine engine;
    const auto n = state.range(0);
    std::vector<Waiter*> waiters;
    for (long i = 0; i < n; ++i) waiters.push_back(&engine.world().createObject("w").addComponent<Waiter>());
    for (auto _ : state) {
        for (Waiter* w : waiters) w->invoke("Fire", 0.0);
        engine.tick();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCallsFiring)->Arg(10000);

// One look-up of a module through the current engine, with the program's
// five modules added in its order: audio (third, what every sound source
// asks for) and rendering (last, the longest search).
template <class T>
void BM_CurrentModule(benchmark::State& state) {
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::AudioSystem audio(std::make_unique<engine::HeadlessAudioBackend>());
    engine::Engine engine;
    engine.addModule(physics);
    engine.addModule(navigation);
    engine.addModule(audio);
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    for (auto _ : state) benchmark::DoNotOptimize(engine::Engine::currentModule<T>());
}
BENCHMARK(BM_CurrentModule<engine::AudioSystem>);
BENCHMARK(BM_CurrentModule<engine::RenderSystem>);
// Components of distinct classes that sit before the one looked up, as a
// widget's transform, pictures and handlers do.
template <int I>
struct Filler : engine::Component {};
struct Widget : engine::Component {};
struct Button : Widget {};
struct Absent : engine::Component {};
// Not a component: found through a cross-cast, as pointer handlers are.
struct Clickable {
    virtual ~Clickable() = default;
};
struct ClickableButton : Button, Clickable {};

template <int... I>
void addFillers(engine::GameObject& object, long count, std::integer_sequence<int, I...>) {
    ((I < count ? (void)object.addComponent<Filler<I>>() : (void)0), ...);
}

// getComponent<T> on an object with N components where the match is the last
// one, found as a base class (Widget), as a cross-cast interface (Clickable)
// and not at all (Absent).
void BM_GetComponent(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& object = engine.world().createObject("widget");
    addFillers(object, state.range(0) - 1, std::make_integer_sequence<int, 16>());
    object.addComponent<ClickableButton>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.getComponent<Widget>());
        benchmark::DoNotOptimize(object.getComponent<Clickable>());
        benchmark::DoNotOptimize(object.getComponent<Absent>());
    }
    state.counters["per_lookup"] = benchmark::Counter(3.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetComponent)->Arg(1)->Arg(4)->Arg(8)->Arg(16);

}  // namespace
