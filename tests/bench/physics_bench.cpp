/*
 * Times character movement, raycasts, trigger handling and navigation on one kind of crowded yard.
 * Each benchmark builds its own BusyYard before its loop, so the spreading of the walkers is never
 * timed. Walkers and directions are drawn from the yard's generator, which starts from a fixed
 * seed.
 */
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/contact_handlers.h"
#include "engine/physics/physics.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <benchmark/benchmark.h>

namespace kovar::playground {
namespace {

/// 100 by 100 m with 600 colliders, and 16 characters who have spread over it.
struct BusyYard {
    BusyYard() {
        AddYard(100, 400, 1);
        for (int i = 0; i < 16; ++i) {
            Walkers.push_back(&Walker::Add({}));
        }
        // The walkers are all added with the same arguments, so these steps are what spreads them
        // out: 20000 among 16 is about 1250 each.
        for (int i = 0; i < 20000; ++i) {
            StepSomeone();
        }
    }

    Walker& Someone() { return *Chance.Pick(Walkers); }
    void StepSomeone() {
        Walker& walker = Someone();
        walker.Step(walker.Wander(Chance));
    }
    Ray SomeLineOfSight() {
        const Vec3 from = Someone().Position();
        // The height is scaled down to keep the ray nearly level, like a look across the yard:
        // (0.6, 0.8, 0) becomes (0.6, 0.04, 0).
        return {from + Axis::Up * 1.4f, Chance.OnUnitSphere() * Vec3(1, 0.05f, 1)};
    }

    // Members are built in this order, so the engine exists before the constructor's body adds
    // anything, and it is destroyed last.
    TestEngine World;
    Random Chance{5};
    std::vector<Walker*> Walkers;
};

void MotorStep(benchmark::State& state) {
    BusyYard yard;
    for (auto _ : state) {
        yard.StepSomeone();
    }
}

void RaycastNearest(benchmark::State& state) {
    BusyYard yard;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(yard.SomeLineOfSight()));
    }
}

void RaycastEveryHit(benchmark::State& state) {
    BusyYard yard;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::RaycastAll(yard.SomeLineOfSight()));
    }
}

void TriggerFrame(benchmark::State& state) {
    struct Ear final : Component, ITriggerHandler {};
    BusyYard yard;
    for (const Walker* walker : yard.Walkers) {
        // Four zones on each of 16 walkers make 64 triggers, from ones that barely surround their
        // walker to ones that reach far across the yard.
        for (const float radius : {1.0f, 1.0f, 8.0f, 15.0f}) {
            SceneObject& zone = walker->Object().AddChild("Zone");
            zone.Add<SphereCollider>(radius).SetTrigger(true);
            zone.Add<Ear>();
        }
    }
    for (auto _ : state) {
        yard.World.RunFrames();
    }
}

void NavMeshBake(benchmark::State& state) {
    const BusyYard yard;
    auto& surface = Spawn<NavMeshSurface>();
    for (auto _ : state) {
        surface.Bake();
    }
}

void NavMeshPath(benchmark::State& state) {
    BusyYard yard;
    // Paths need a baked mesh, and baking before the loop keeps its cost out of the result. The
    // two ends are drawn separately, so now and then they are the same walker.
    Spawn<NavMeshSurface>().Bake();
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::CalculatePath(yard.Someone().Position(), yard.Someone().Position()));
    }
}

BENCHMARK(MotorStep);
BENCHMARK(RaycastNearest);
BENCHMARK(RaycastEveryHit);
BENCHMARK(TriggerFrame);
BENCHMARK(NavMeshBake)->Unit(benchmark::kMillisecond);
BENCHMARK(NavMeshPath);

} // namespace
} // namespace kovar::playground
