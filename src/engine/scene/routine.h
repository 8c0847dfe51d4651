#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace kovar {

// What a routine can `co_await`, beside another Routine (run to its end in place), a RoutineHandle and a SceneLoad.

struct NextFrame {};
/// After this frame has been drawn.
struct EndOfFrame {};
struct NextPhysicsStep {};
/// Game time. Even 0 waits a frame.
struct WaitSeconds {
    float Seconds;
};
/// Real time. Even 0 waits a frame.
struct WaitRealSeconds {
    float Seconds;
};
/// Asks at once, and then every frame.
struct WaitUntil {
    std::function<bool()> Condition;
};

enum class RoutinePhase { PhysicsStep, Frame, EndOfFrame };

/// A coroutine that spreads its work over frames. Calling the function only makes it: give it to
/// Component::StartRoutine, await it in another routine, or drive it by hand with Step.
///
///     Routine Bomb::Tick(float seconds) {
///         co_await WaitSeconds{seconds};
///         Explode();
///     }
///
/// Take parameters by value: a reference dangles after the first wait, and so do the captures of a lambda unless the
/// lambda itself is what StartRoutine was given.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Also true of an empty routine.
    bool IsDone() const { return !_frame || _frame.done(); }
    /// Whether what the routine waits for has come, this being `phase` of the current frame.
    bool IsDue(RoutinePhase phase) const;
    /// Runs to the next wait, due or not, and returns false if it ran to the end instead. An exception that leaves
    /// the routine ends it and reaches the caller.
    bool Step();

private:
    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

namespace detail {
struct StartedRoutine;
}

/// Names a routine that a component runs. Dropping the handle does not stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::StartedRoutine> routine) : _routine(std::move(routine)) {}

    bool IsRunning() const;
    /// A step in progress is finished first. Harmless if the routine has ended.
    void Stop() const;

    operator WaitUntil() const {
        return {[*this] { return !IsRunning(); }};
    }

private:
    std::weak_ptr<detail::StartedRoutine> _routine;
};

class Routine::promise_type {
public:
    struct Suspension {
        promise_type& Promise;
        bool Ready = false;

        bool await_ready() const noexcept { return Ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const { Promise.EndWait(); }
    };

    /// Frames come from blocks kept for reuse, since routines begin and end all through a match.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { _error = std::current_exception(); }

    Suspension await_transform(NextFrame);
    Suspension await_transform(EndOfFrame);
    Suspension await_transform(NextPhysicsStep);
    Suspension await_transform(WaitSeconds wait);
    Suspension await_transform(WaitRealSeconds wait);
    Suspension await_transform(WaitUntil wait);
    Suspension await_transform(Routine nested);

private:
    friend class Routine;

    struct Wait {
        RoutinePhase Phase = RoutinePhase::Frame;
        std::int64_t Frame = 0;
        double GameTime = 0;
        double RealTime = 0;
        std::function<bool()> Condition;
    };

    void EndWait();

    Wait _wait;
    Routine _nested;
    std::exception_ptr _error;
};

} // namespace kovar
