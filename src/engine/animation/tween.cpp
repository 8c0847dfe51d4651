/*
 * Runs tweens as a tree of states: a leaf applies eased progress to its target, and a sequence
 * passes its own time down to its steps. The runner owns the states and once a frame adds the time
 * gone by to each root, then seeks to it. Seek splits that time into passes, Show displays one
 * moment, and EndPass rewinds or finishes. A Tween holds a weak reference, so its operations do
 * nothing once the state is gone or over.
 */
#include "engine/animation/tween.h"

#include "engine/core/console.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace kovar {

struct detail::TweenState {
    struct Step {
        double Start;
        std::shared_ptr<TweenState> State;
    };

    // Unset for a sequence, which depends on the targets of its steps instead.
    std::optional<Lifetime> Target;
    std::function<void()> Begin;
    std::function<void(float)> Apply;
    std::function<void()> OnComplete;
    std::vector<Step> Steps;

    double Duration = 0;
    double Delay = 0;
    Ease Easing = Ease::Unset;
    int Loops = 1;
    bool Unscaled = false;
    bool IsStep = false;

    double Elapsed = 0;
    // Where the pass under way began, in time after the delay.
    double PassStart = 0;
    int PassesDone = 0;
    bool Finished = false;
    bool Killed = false;

    bool HasLostTarget() const {
        return (Target && Target->expired()) ||
               std::ranges::any_of(Steps, [](const Step& step) { return step.State->HasLostTarget(); });
    }

    bool IsOver() const { return Finished || Killed || HasLostTarget(); }

    void Kill() {
        Killed = true;
        for (const Step& step : Steps) {
            step.State->Kill();
        }
    }

    // Refuses an empty step, one that already has a sequence, and the sequence itself. An endless
    // step is cut to one pass, as the sequence needs an end to reckon with. A step at 1 with a
    // delay of 0.5 and two passes of 2 seconds makes the sequence last at least 5.5.
    void AddStep(double start, const std::shared_ptr<TweenState>& step) {
        if (step && !step->IsStep && step.get() != this) {
            step->IsStep = true;
            step->Loops = std::max(step->Loops, 1);
            Steps.push_back({start, step});
            Duration = std::max(Duration, start + step->Delay + step->Duration * step->Loops);
        }
    }

    // Begin is not restored, so each pass starts from the values that were read in the first.
    void RewindSteps() {
        for (const Step& step : Steps) {
            step.State->PassStart = 0;
            step.State->PassesDone = 0;
            step.State->Finished = false;
            step.State->RewindSteps();
        }
    }

    /// Shows the moment `time` of the current pass; infinity is its end, whatever rounding did to the steps' times.
    void Show(double time) {
        if (Begin) {
            // Emptied before the call, so that it cannot run twice.
            std::exchange(Begin, {})();
        }
        if (Apply) {
            // A duration of 0 takes the branch to 1, and so never divides.
            Apply(Eased(Easing, time < Duration ? static_cast<float>(time / Duration) : 1));
        }
        // By index and by copy: a callback may append.
        for (size_t i = 0; i < Steps.size(); ++i) {
            const Step step = Steps[i];
            // Negative for a step whose turn has not come, which Seek ignores.
            step.State->Seek(time - step.Start);
        }
    }

    /// Moves on to `time` since the tween was made.
    void Seek(double time) {
        // With a delay of 1 and three passes of 2 seconds, a time of 6 leaves 5: two passes are
        // shown to their ends, and the third at 1. Each finished pass shows its end even if a long
        // frame leaps over it, so no callback in it is missed.
        time -= Delay + PassStart;
        while (!IsOver() && time >= Duration) {
            Show(std::numeric_limits<double>::infinity());
            // A callback within Show may have killed the tween, which then must not complete.
            if (!IsOver()) {
                EndPass();
            }
            time -= Duration;
            if (Loops == Tween::Endless && time >= Duration) {
                // Passes that nobody would see are skipped; there may be no end of them.
                const double rest = Duration > 0 ? std::fmod(time, Duration) : 0;
                // Keeps PassStart in step with the skipped passes. With 5 seconds left of passes
                // of 2, PassStart moves by 4 and 1 remains to be shown.
                PassStart += time - rest;
                time = rest;
                break;
            }
        }
        if (!IsOver() && time >= 0) {
            Show(time);
        }
    }

    void EndPass() {
        ++PassesDone;
        PassStart += Duration;
        if (Loops == Tween::Endless || PassesDone < Loops) {
            RewindSteps();
            return;
        }
        // Set before the callback, so that the tween already counts as over there and Change
        // leaves it alone.
        Finished = true;
        if (OnComplete) {
            OnComplete();
        }
    }
};

namespace {

using detail::TweenState;

// Holds the owning references to tweens. A step is dropped from the list after the frame's loop,
// and lives on in its sequence.
class TweenRunner : public Tracked {
public:
    TweenRunner() { Engine::Current().On(FramePhase::Tweens).Subscribe(this, &TweenRunner::Advance); }

    std::shared_ptr<TweenState> Add() { return _tweens.emplace_back(std::make_shared<TweenState>()); }

private:
    void Advance() {
        // Those that callbacks make wait for the next frame.
        for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
            // The state stays put on the heap even if a callback adds a tween and the vector
            // grows.
            TweenState& tween = *_tweens[i];
            // Its sequence moves it, so the step's own Unscaled has no effect.
            if (tween.IsStep) {
                continue;
            }
            tween.Elapsed += tween.Unscaled ? Time::UnscaledDelta() : Time::Delta();
            try {
                tween.Seek(tween.Elapsed);
            } catch (const std::exception& exception) {
                Console::Exception(exception);
                // Ends the failing tween alone; the others still advance in this frame.
                tween.Kill();
            }
        }
        std::erase_if(_tweens, [](const auto& tween) { return tween->IsStep || tween->IsOver(); });
    }

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

double NotNegative(float seconds) {
    // The comparison also turns NaN into 0.
    return seconds > 0 ? seconds : 0;
}

} // namespace

Tween Tween::Custom(const Tracked& target, float seconds, std::function<void()> begin,
                    std::function<void(float)> apply) {
    const auto state = EngineService<TweenRunner>().Add();
    state->Target = target.GetLifetime();
    state->Duration = NotNegative(seconds);
    state->Begin = std::move(begin);
    state->Apply = std::move(apply);
    return Tween(state);
}

Tween Tween::Sequence() {
    return Tween(EngineService<TweenRunner>().Add());
}

// Applies `edit` if the tween is still running, and returns the same name either way so that calls
// can be chained.
template <class Edit>
Tween Tween::Change(Edit edit) const {
    if (const auto state = _state.lock(); state && !state->IsOver()) {
        edit(*state);
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return Change([&](TweenState& state) { state.Easing = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    return Change([&](TweenState& state) { state.Delay = NotNegative(seconds); });
}

Tween Tween::SetLoops(int count) const {
    return Change([&](TweenState& state) { state.Loops = count < 0 && !state.IsStep ? Endless : count; });
}

Tween Tween::SetUnscaled() const {
    return Change([](TweenState& state) { state.Unscaled = true; });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return Change([&](TweenState& state) { state.OnComplete = std::move(callback); });
}

Tween Tween::Append(const Tween& step) const {
    return Change([&](TweenState& state) { state.AddStep(state.Duration, step._state.lock()); });
}

Tween Tween::Join(const Tween& step) const {
    return Change([&](TweenState& state) {
        // After steps of 1 and 2 seconds, a joined one of 3 starts at 1 with the second, and the
        // sequence grows from 3 to 4.
        state.AddStep(state.Steps.empty() ? 0 : state.Steps.back().Start, step._state.lock());
    });
}

Tween Tween::AppendInterval(float seconds) const {
    return Change([&](TweenState& state) { state.Duration += NotNegative(seconds); });
}

Tween Tween::AppendCallback(const Tracked& target, std::function<void()> callback) const {
    // A step of no length, which completes as soon as the sequence reaches it.
    return Append(Custom(target, 0, {}, {}).OnComplete(std::move(callback)));
}

bool Tween::IsActive() const {
    const auto state = _state.lock();
    return state && !state->IsOver();
}

void Tween::Kill() const {
    Change([](TweenState& state) { state.Kill(); });
}

void Tween::Complete() const {
    Change([](TweenState& state) {
        // Makes the pass under way the last, since infinity would never get through endless ones.
        state.Loops = 1;
        state.Seek(std::numeric_limits<double>::infinity());
    });
}

} // namespace kovar
