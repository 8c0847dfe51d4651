#pragma once

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/frame_timer.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/platform.h"

#include <array>
#include <optional>

namespace kovar {

class World;

/// The points of a frame at which subsystems run, in order. The comments name what the scene does in between.
enum class FramePhase {
    // Scene loads, then Start.
    Input,
    UiEvents,
    Network,
    // For each physics step that is due: PhysicsStep of the components, then
    PhysicsStep,
    /// Once a frame, however many steps ran.
    AfterPhysics,
    // Update, then routines.
    Tweens,
    Animation,
    // LateUpdate.
    Layout,
    Audio,
    Draw,
    // Routines that wait for the end of the frame.
    EndOfFrame,
    // Destruction.
    Count
};

/// The frame loop, and the owner of all scenes and of all PerEngine state.
///
/// Everything reaches its engine as Engine::Current(). A new engine makes itself current, and so does Step; only
/// tests that run several engines side by side need MakeCurrent.
class Engine {
public:
    /// `clock` must outlive the engine. Without a `secret`, it is drawn from the system's entropy.
    Engine(Platform platform, IClock& clock, std::uint64_t seed, std::optional<std::uint64_t> secret = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Throws if there is none.
    static Engine& Current();
    void MakeCurrent();

    /// Runs one frame. Does nothing once the engine has quit.
    void Step();
    /// Runs frames at the target frame rate until something quits, and returns the exit code.
    int Run();

    /// The frame under way is finished first. The first exit code wins.
    void Quit(int exitCode = 0);
    /// Empty until Quit is called.
    std::optional<int> ExitCode() const { return _exitCode; }

    Event<>& On(FramePhase phase) { return _phases[static_cast<size_t>(phase)]; }

    /// For the window to call. Each tells the components and then raises its event, if the value has changed.
    void SetFocused(bool focused);
    void SetPaused(bool paused);
    bool IsFocused() const { return _focused; }

    Event<bool> FocusChanged;
    Event<bool> PauseChanged;
    /// Raised once, after the last frame and the components' OnApplicationQuit, while every object still exists.
    Event<> Quitting;

    /// For what no peer must be able to work out. It owes nothing to the seed, whose generator's numbers are seen.
    std::uint64_t Secret() const { return _secret; }

    /// Frames a second that Run does not exceed; 0 or less for no limit.
    int TargetFrameRate = 60;

private:
    friend struct Platform;
    friend struct FrameTimer;
    friend class World;
    friend Random& GlobalRandom();
    friend void* detail::FindEngineSlot(std::size_t slot);
    friend void* detail::FillEngineSlot(std::size_t slot, std::shared_ptr<void> value);

    void RunPhase(FramePhase phase);
    void AnnounceQuit();

    Platform _platform;
    FrameTimer _timer;
    Random _random;
    std::uint64_t _secret = 0;
    std::unique_ptr<World> _world;
    std::array<Event<>, static_cast<size_t>(FramePhase::Count)> _phases;
    std::vector<std::shared_ptr<void>> _slots;
    std::vector<std::size_t> _slotsByAge;
    std::optional<int> _exitCode;
    bool _hasQuit = false;
    bool _focused = true;
    bool _paused = false;
};

/// The generator that gameplay shares, seeded by whoever made the engine. What is only seen or heard should draw from
/// a Random of its own, so that a match plays the same with and without a window.
Random& GlobalRandom();

} // namespace kovar
