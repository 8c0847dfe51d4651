/*
 * Drives the frame: Step runs the World's passes, the subscribers of each phase and the waiting
 * routines in a fixed order, and Run repeats it at the target rate. A global pointer names the
 * current engine, through which the timer, the World, the shared generator and the PerEngine slots
 * are found. Quit only records a code, which Step acts on once its frame is complete.
 */
#include "engine/scene/engine.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <atomic>
#include <random>

namespace kovar {
namespace {

Engine* currentEngine = nullptr;

} // namespace

Engine::Engine(Platform platform, IClock& clock, std::uint64_t seed, std::optional<std::uint64_t> secret)
    : _platform(std::move(platform)), _timer(clock), _random(seed), _world(std::make_unique<World>()) {
    if (secret) {
        _secret = *secret;
    } else {
        std::random_device entropy;
        _secret = std::uint64_t{entropy()} << 32 | entropy();
    }
    MakeCurrent();
}

Engine::~Engine() {
    // Teardown callbacks must find this engine through Current(), so it is made current for the
    // while. Another engine that was current is put back at the end; otherwise none is.
    Engine* const outer = currentEngine == this ? nullptr : currentEngine;
    MakeCurrent();
    AnnounceQuit();
    _world->DestroyEverything();
    while (!_slotsByAge.empty()) {
        // Moved out first, because a destructor may use other slots and so grow both lists.
        const std::shared_ptr<void> value = std::move(_slots[_slotsByAge.back()]);
        // The value dies at the end of this turn, after its entry is gone, so a slot that its
        // destructor fills is appended and emptied next.
        _slotsByAge.pop_back();
    }
    _world.reset();
    currentEngine = outer;
}

Engine& Engine::Current() {
    if (!currentEngine) {
        throw std::logic_error("No engine is running");
    }
    return *currentEngine;
}

void Engine::MakeCurrent() {
    currentEngine = this;
}

void Engine::Step() {
    MakeCurrent();
    if (_hasQuit) {
        return;
    }
    _timer.BeginFrame();
    _world->RunStarts();
    _world->FinishSceneLoads();
    // Components that the scene loads brought in get their Start before this frame's first phase.
    _world->RunStarts();

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::UiEvents);
    RunPhase(FramePhase::Network);
    while (_timer.TakePhysicsStep()) {
        _world->RunPass(ComponentPass::PhysicsStep);
        RunPhase(FramePhase::PhysicsStep);
        _world->ResumeRoutines(RoutinePhase::PhysicsStep);
    }
    RunPhase(FramePhase::AfterPhysics);

    _world->RunPass(ComponentPass::Update);
    _world->ResumeRoutines(RoutinePhase::Frame);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    _world->RunPass(ComponentPass::LateUpdate);

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Draw);
    _world->ResumeRoutines(RoutinePhase::EndOfFrame);
    RunPhase(FramePhase::EndOfFrame);
    _world->FinishDestruction();

    if (_exitCode) {
        AnnounceQuit();
    }
}

int Engine::Run() {
    IClock& clock = _timer.Clock;
    double nextFrame = clock.Seconds();
    for (Step(); !_hasQuit; Step()) {
        if (TargetFrameRate > 0) {
            // Deadlines follow one another, so oversleeping does not add up; a late frame is not made up for.
            nextFrame = std::max(nextFrame + 1.0 / TargetFrameRate, clock.Seconds());
            // At a target of 50, a deadline of 1.00 s is followed by 1.02 s. If the clock already
            // reads 1.05 s, that becomes the deadline, and the next is counted from it.
            clock.SleepUntil(nextFrame);
        }
    }
    return _exitCode.value_or(0);
}

void Engine::Quit(int exitCode) {
    if (!_exitCode) {
        _exitCode = exitCode;
    }
}

void Engine::SetFocused(bool focused) {
    if (std::exchange(_focused, focused) != focused) {
        _world->AnnounceFocus(focused);
        FocusChanged.RaiseGuarded(focused);
    }
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) {
        _world->AnnouncePause(paused);
        PauseChanged.RaiseGuarded(paused);
    }
}

void Engine::RunPhase(FramePhase phase) {
    On(phase).RaiseGuarded();
}

void Engine::AnnounceQuit() {
    // Both Step and the destructor come here; the flag lets only the first call through.
    if (!std::exchange(_hasQuit, true)) {
        _world->AnnounceQuit();
        Quitting.RaiseGuarded();
    }
}

const Platform& Platform::Current() {
    return Engine::Current()._platform;
}

FrameTimer& FrameTimer::Current() {
    return Engine::Current()._timer;
}

World& World::Current() {
    return *Engine::Current()._world;
}

Random& GlobalRandom() {
    return Engine::Current()._random;
}

std::size_t detail::NewEngineSlot() {
    // One count serves all engines: a slot number means the same variable in each, and indexes
    // that engine's own list.
    static std::atomic<std::size_t> count;
    return count++;
}

void* detail::FindEngineSlot(std::size_t slot) {
    if (!currentEngine) {
        return nullptr;
    }
    const auto& slots = currentEngine->_slots;
    return slot < slots.size() ? slots[slot].get() : nullptr;
}

void* detail::FillEngineSlot(std::size_t slot, std::shared_ptr<void> value) {
    Engine& engine = Engine::Current();
    // Grows the list but never shrinks it: with 3 slots, filling slot 5 makes 6, and the empty
    // ones read as null.
    engine._slots.resize(std::max(engine._slots.size(), slot + 1));
    engine._slots[slot] = std::move(value);
    // PerEngine makes the value before this call, so whatever its constructor used is already
    // listed as older and is destroyed later.
    engine._slotsByAge.push_back(slot);
    return engine._slots[slot].get();
}

} // namespace kovar
