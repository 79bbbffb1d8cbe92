// Physics: a fixed step of the largest maze (600 static trigger bubbles, walls around, the ball
// rolling through), the maze level coming into physics, one Ludo die throw simulated to rest,
// and raycasts against 2,000 colliders. Heap allocations of the program and of Bullet are
// counted; "allocs_per_step" is what the timed steps allocated, divided by their number.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactHandler.h"
#include "bench/CountingAllocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Bullet's own allocations count too.
void* BulletAllocate(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

}  // namespace

namespace {

using namespace tp;

constexpr float kStep = 0.02f;

// Quiet logs, and Bullet's own allocations counted with ours.
void Prepare() {
    Log::SetEcho(false);
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
}

// The maze bubble: pops (counts) when the ball enters, as the maze's bubbles do.
class Bubble : public Cloneable<Bubble>, public ContactHandler {
public:
    void OnTriggerEnter(Collider&) override { ++pops; }
    long long pops = 0;
};

GameObject& AddBox(World& world, const char* name, glm::vec3 at, glm::vec3 size, bool trigger, int layer = 0) {
    GameObject& o = world.CreateRoot(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
}

// A 25 x 24 maze of trigger bubbles on unit cells, walled in, with a kinematic ball.
struct Maze {
    static constexpr int kColumns = 25;
    static constexpr int kRows = 24;

    explicit Maze(Engine& engine) {
        World& world = engine.GetWorld();
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x)
                AddBox(world, "Bubble", {x, y, 0}, {0.9f, 0.9f, 0.5f}, true).AddComponent<Bubble>();
        const float w = kColumns, h = kRows;
        AddBox(world, "Wall", {w / 2 - 0.5f, -1, 0}, {w + 2, 1, 1}, false, 8);
        AddBox(world, "Wall", {w / 2 - 0.5f, h, 0}, {w + 2, 1, 1}, false, 8);
        AddBox(world, "Wall", {-1, h / 2 - 0.5f, 0}, {1, h, 1}, false, 8);
        AddBox(world, "Wall", {w, h / 2 - 0.5f, 0}, {1, h, 1}, false, 8);
        GameObject& b = world.CreateRoot("Smash Ball");
        b.AddComponent<SphereCollider>().SetRadius(0.4f);
        b.AddComponent<RigidBody>().SetKinematic(true);
        ball = &b;
    }

    // The ball rolls along the rows at the game's 17 units per second, turning at each end.
    void Roll(long long step) {
        const float travelled = 17.0f * kStep * static_cast<float>(step);
        const float lap = static_cast<float>(kColumns - 1);
        const int row = static_cast<int>(travelled / lap) % kRows;
        const float along = std::fmod(travelled, lap);
        const float x = row % 2 == 0 ? along : lap - along;
        ball->GetTransform().SetPosition({x, static_cast<float>(row), 0});
    }

    GameObject* ball = nullptr;
};

void BM_MazeStep(benchmark::State& state) {
    Prepare();
    Engine engine;
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    Maze maze(engine);
    long long step = 0;
    for (int i = 0; i < 100; ++i) {  // warm: every pair the ball meets has been met once
        maze.Roll(step++);
        physics.OnFixedStep(kStep);
    }
    const long long allocationsBefore = gAllocations.load();
    long long steps = 0;
    for (auto _ : state) {
        maze.Roll(step++);
        physics.OnFixedStep(kStep);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(steps));
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MazeStep);

// A maze level coming into physics: 600 bubbles and the walls enabled, then the first step.
void BM_MazeLevelLoad(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        Engine engine;
        PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
        Maze maze(engine);
        physics.OnFixedStep(kStep);
        benchmark::DoNotOptimize(physics.ColliderCount());
        state.PauseTiming();  // tearing the engine down is not the load
        engine.GetWorld().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MazeLevelLoad)->Unit(benchmark::kMillisecond);

// The Ludo die thrown as the game throws it, stepped until it sleeps.
void BM_DieThrowToRest(benchmark::State& state) {
    Prepare();
    Engine engine;
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    World& world = engine.GetWorld();
    AddBox(world, "Floor", {0, -1.5f, 0}, {8, 1, 8}, false);
    AddBox(world, "Wall", {3, 1, 0}, {1, 6, 8}, false);
    AddBox(world, "Wall", {-3, 1, 0}, {1, 6, 8}, false);
    AddBox(world, "Wall", {0, 1, 3}, {8, 6, 1}, false);
    AddBox(world, "Wall", {0, 1, -3}, {8, 6, 1}, false);
    AddBox(world, "Floor Trigger", {0, -1, 0}, {8, 0.2f, 8}, true);
    GameObject& die = AddBox(world, "Dice", {0, 0, 0}, glm::vec3(1.0f), false);
    RigidBody& body = die.AddComponent<RigidBody>();
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.1f);
    for (int n = 1; n <= 6; ++n) {
        const glm::vec3 normals[] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}};
        GameObject& marker = die.AddChild("Face " + std::to_string(n));
        marker.GetTransform().SetLocalPosition(normals[n - 1] * 0.45f);
        auto& box = marker.AddComponent<BoxCollider>();
        box.SetSize(glm::vec3(0.1f));
        box.SetTrigger(true);
    }
    Random random(7);
    long long throws = 0;
    long long steps = 0;
    for (auto _ : state) {
        const int a = random.Range(5000000, 900000000);
        const int b = random.Range(-180, 181);
        die.GetTransform().SetPosition({0, 0, 0});
        die.GetTransform().SetEulerAngles({0, 0, static_cast<float>(b)});
        body.AddForce({0, 200, 0});
        body.AddTorque({10.0f * static_cast<float>(a), 2.0f, 10.0f * static_cast<float>(a)});
        for (int i = 0; i < 1000; ++i) {  // 20 s at most
            physics.OnFixedStep(kStep);
            ++steps;
            if (body.IsSleeping()) break;
        }
        ++throws;
    }
    state.counters["steps_to_rest"] = static_cast<double>(steps) / static_cast<double>(throws);
}
BENCHMARK(BM_DieThrowToRest)->Unit(benchmark::kMicrosecond);

// Rays from a camera in front of a wall of 2,000 bubble colliders (50 x 40), half of them on the
// masked-out layer; each ray aims at a random point of the wall.
void BM_Raycast2000(benchmark::State& state) {
    Prepare();
    Engine engine;
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    World& world = engine.GetWorld();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            AddBox(world, "Bubble", {x, y, 10}, glm::vec3(0.8f), false, (x + y) % 2 == 0 ? 2 : 3);
    physics.OnFixedStep(kStep);
    const uint32_t mask = state.range(0) ? (1u << 2) : kAllLayers;
    Random random(11);
    const glm::vec3 eye(25, 20, -30);
    long long hits = 0;
    long long rays = 0;
    const long long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        const glm::vec3 target(random.Range(0.0f, 49.0f), random.Range(0.0f, 39.0f), 10.0f);
        RaycastHit hit;
        hits += physics.Raycast(Ray{eye, glm::normalize(target - eye)}, hit, std::numeric_limits<float>::infinity(), mask);
        ++rays;
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(rays);
    state.counters["allocs_per_ray"] =
        static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(rays);
    state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Raycast2000)->Arg(0)->Arg(1)->ArgNames({"masked"});

}  // namespace

BENCHMARK_MAIN();
