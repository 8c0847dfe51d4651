/*
 * Runs coroutines that wait for frames, times, conditions or other routines. Each co_await records
 * its wait in the promise, IsDue tests it against the frame timer, and Step resumes the body. A
 * nested routine lives in the promise of the one awaiting it, so destroying the outer frame
 * destroys the inner too. StartedRoutine wraps the outermost routine and ends it when it finishes,
 * fails or is stopped.
 */
#include "engine/scene/routine.h"

#include "engine/core/console.h"
#include "engine/core/recycled_blocks.h"
#include "engine/scene/frame_timer.h"
#include "engine/scene/started_routine.h"
#include "engine/scene/time.h"

namespace kovar {
namespace {

/// Durations are floats and the clock is a sum of frames; neither error may cost a wait an extra frame.
constexpr double TimeSlack = 1e-6;

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return RecycledBlocks::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RecycledBlocks::Give(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    Routine replaced(std::move(other));
    std::swap(_frame, replaced._frame);
    return *this;
}

Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

bool Routine::IsDue(RoutinePhase phase) const {
    if (IsDone()) {
        return false;
    }
    const promise_type& promise = _frame.promise();
    // While a nested routine is unfinished, the innermost one's wait decides for the whole chain.
    if (!promise._nested.IsDone()) {
        return promise._nested.IsDue(phase);
    }
    const promise_type::Wait& wait = promise._wait;
    if (wait.Phase != phase) {
        return false;
    }
    const FrameTimer& timer = FrameTimer::Current();
    // 0.1f is about 0.1000000015, so a game clock at exactly 0.1 would miss a wait begun at 0 but
    // for the slack. The condition is tried last, only when the rest is met.
    return timer.FramesBegun >= wait.Frame && timer.GameTime + TimeSlack >= wait.GameTime &&
           timer.UnscaledTime + TimeSlack >= wait.RealTime && (!wait.Condition || wait.Condition());
}

bool Routine::Step() {
    // A loop and not a chain of resumptions, so that any number of nested routines may end at once.
    while (!IsDone()) {
        promise_type& promise = _frame.promise();
        try {
            if (promise._nested.Step()) {
                return true;
            }
        } catch (...) {
            promise._error = std::current_exception(); // thrown again out of the co_await
        }
        // The nested routine has ended or thrown, so it is dropped before the body goes on and
        // perhaps awaits another.
        promise._nested = {};
        _frame.resume();
        // An error still held when the body is done was not caught there, and goes on to whoever
        // called Step.
        if (_frame.done() && promise._error) {
            std::rethrow_exception(std::exchange(promise._error, nullptr));
        }
        // The body now waits for something other than a routine, or is done. A newly awaited
        // routine instead gets its first step in the next turn, without losing a frame.
        if (promise._nested.IsDone()) {
            break;
        }
    }
    return !IsDone();
}

using Suspension = Routine::promise_type::Suspension;

Suspension Routine::promise_type::await_transform(NextFrame) {
    // The frame under way does not count, so even a wait of 0 seconds lasts until the next one.
    _wait.Frame = FrameTimer::Current().FramesBegun + 1;
    return {*this};
}

Suspension Routine::promise_type::await_transform(EndOfFrame) {
    _wait.Phase = RoutinePhase::EndOfFrame;
    return {*this};
}

Suspension Routine::promise_type::await_transform(NextPhysicsStep) {
    _wait.Phase = RoutinePhase::PhysicsStep;
    return {*this};
}

Suspension Routine::promise_type::await_transform(WaitSeconds wait) {
    _wait.GameTime = FrameTimer::Current().GameTime + wait.Seconds;
    return await_transform(NextFrame{});
}

Suspension Routine::promise_type::await_transform(WaitRealSeconds wait) {
    _wait.RealTime = Time::Real() + wait.Seconds;
    return await_transform(NextFrame{});
}

Suspension Routine::promise_type::await_transform(WaitUntil wait) {
    if (wait.Condition()) {
        return {*this, true};
    }
    _wait.Condition = std::move(wait.Condition);
    return await_transform(NextFrame{});
}

Suspension Routine::promise_type::await_transform(Routine nested) {
    _nested = std::move(nested);
    return {*this, _nested.IsDone()};
}

void Routine::promise_type::EndWait() {
    // Each kind of wait sets only the fields it needs, so leftovers such as a phase would hold up
    // the next.
    _wait = {};
    if (_error) {
        std::rethrow_exception(std::exchange(_error, nullptr));
    }
}

bool RoutineHandle::IsRunning() const {
    const auto routine = _routine.lock();
    return routine && !routine->IsStopped;
}

void RoutineHandle::Stop() const {
    if (const auto routine = _routine.lock()) {
        routine->Stop();
    }
}

void detail::StartedRoutine::Resume() {
    bool waits = false;
    // Stop may be called from within the body. It then only sets IsStopped, because destroying a
    // running coroutine's frame is undefined; the Stop below frees it.
    InStep = true;
    Guarded([&] { waits = Body.Step(); });
    InStep = false;
    if (!waits || IsStopped) {
        Stop();
    }
}

void detail::StartedRoutine::ResumeIfDue(RoutinePhase phase) {
    try {
        if (!IsStopped && Body.IsDue(phase)) {
            Resume();
        }
    } catch (const std::exception& exception) { // from the condition of a WaitUntil
        Console::Exception(exception);
        Stop();
    }
}

void detail::StartedRoutine::Stop() {
    IsStopped = true;
    if (!InStep) {
        Body = {};
    }
}

} // namespace kovar
