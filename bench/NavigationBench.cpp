// Navigation costs: one frame of a crowd walking to random goals, and baking
// the navigation mesh of a crowd arena and of a whole level.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::NavMeshSource;

// Walks to a random point of the arena, and to another once it is there.
class Wanderer : public engine::Component {
public:
    Wanderer(unsigned seed, float halfSize) : random_(seed), spread_(-halfSize, halfSize) {}
    void update() override {
        auto* agent = getComponent<engine::NavMeshAgent>();
        if (agent->hasPath() || agent->pathPending()) return;
        agent->setDestination({spread_(random_), 0.0f, spread_(random_)});
    }

private:
    std::mt19937 random_;
    std::uniform_real_distribution<float> spread_;
};

void addBox(engine::World& world, NavMeshSource::Kind kind, const glm::vec3& centre, const glm::vec3& size) {
    auto& o = world.createObject("source");
    o.transform().setPosition(centre);
    o.addComponent<NavMeshSource>(kind, size);
}

// A square floor of `size` metres with a grid of 6 × 3 × 6 m obstacles every
// 20 m, and walls between some of them.
void buildArena(engine::World& world, float size) {
    addBox(world, NavMeshSource::Kind::Walkable, {0, -0.5f, 0}, {size, 1, size});
    const int across = static_cast<int>(size / 20.0f);
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < across; ++j) {
            const glm::vec3 centre(-size / 2 + 10.0f + 20.0f * static_cast<float>(i), 1.5f,
                                   -size / 2 + 10.0f + 20.0f * static_cast<float>(j));
            addBox(world, NavMeshSource::Kind::Obstacle, centre, {6, 3, 6});
            if ((i + j) % 3 == 0) addBox(world, NavMeshSource::Kind::Obstacle, centre + glm::vec3(10, 0, 0), {2, 3, 10});
        }
}

// One frame (1/60 s) of N agents on a 100 × 100 m arena; the frame is the
// crowd update, the agents' objects following it, and the goal picking.
void BM_CrowdAgents(benchmark::State& state) {
    engine::Engine engine;
    engine::NavigationWorld navigation;
    engine.addModule(navigation);
    buildArena(engine.world(), 100.0f);
    navigation.bake(engine.world());
    std::mt19937 placing(7);
    std::uniform_real_distribution<float> spread(-48.0f, 48.0f);
    for (long i = 0; i < state.range(0); ++i) {
        auto& ship = engine.world().createObject("agent");
        glm::vec3 p(spread(placing), 0.0f, spread(placing));
        while (!navigation.samplePosition(p, 0.3f)) p = {spread(placing), 0.0f, spread(placing)};
        ship.transform().setPosition(p);
        ship.addComponent<engine::NavMeshAgent>();
        ship.addComponent<Wanderer>(static_cast<unsigned>(100 + i), 48.0f);
    }
    engine.runFrames(120);  // under way, past the first path searches
    for (auto _ : state) engine.tick();
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdAgents)->Arg(50)->Unit(benchmark::kMicrosecond);

// Baking an arena of `size` metres: 100 is the crowd arena above, 500 a
// large level (the sea and its islands), voxelised more coarsely.
void BM_NavMeshBake(benchmark::State& state) {
    engine::Engine engine;
    engine::NavigationWorld navigation;
    engine.addModule(navigation);
    buildArena(engine.world(), static_cast<float>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(navigation.bake(engine.world()));
    state.counters["polygons"] = static_cast<double>(navigation.polygonCount());
}
BENCHMARK(BM_NavMeshBake)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
