#pragma once

#include "engine/animation/ease.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>
#include <memory>

namespace kovar {

namespace detail {
struct TweenState;
}

/// Names an animation of one value, or a sequence of them. Dropping the name does not stop the animation, and every
/// operation is harmless once it has ended, or on an empty Tween.
///
///     _fade = TweenValue(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0.0f, 2).OnComplete([this] { Close(); });
///
/// A tween starts in the next tween phase, or after its delay, and reads its start value then. It runs whether or not
/// its target is active, and ends without completing when the target is destroyed. Tweens run in order of creation.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;

    /// The general form: `begin` runs once at the start, and `apply` gets the eased progress from then on.
    static Tween Custom(const Tracked& target, float seconds, std::function<void()> begin,
                        std::function<void(float progress)> apply);
    /// An empty sequence. It ends when any of its steps loses its target.
    static Tween Sequence();

    /// OutQuad unless set. A sequence has no ease of its own.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    /// How often it plays in all, each time from its first start value. The pass under way is always finished.
    Tween SetLoops(int count) const;
    /// Follows real time instead of game time.
    Tween SetUnscaled() const;
    /// `callback` may capture the target. If it captures anything else, that must kill the tween when it goes.
    Tween OnComplete(std::function<void()> callback) const;

    /// Adds a step to the end of this sequence, which takes it over. Set the step's delay and loops first.
    Tween Append(const Tween& step) const;
    /// The same, but the step starts together with the one before.
    Tween Join(const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(const Tracked& target, std::function<void()> callback) const;

    bool IsActive() const;
    /// Stops it where it is.
    void Kill() const;
    /// Jumps to the end, with all callbacks.
    void Complete() const;

private:
    explicit Tween(std::weak_ptr<detail::TweenState> state) : _state(std::move(state)) {}

    template <class Edit>
    Tween Change(Edit edit) const;

    std::weak_ptr<detail::TweenState> _state;
};

/// Tweens a number, vector or colour of `target`. `get` and `set` are its methods, or closures that take it first.
template <class Target, class Get, class Set, class Value>
Tween TweenValue(Target& target, Get get, Set set, Value to, float seconds) {
    const auto from = std::make_shared<Value>();
    return Tween::Custom(
        target, seconds, [&target, get, from] { *from = std::invoke(get, target); },
        [&target, set, from, to](float progress) {
            std::invoke(set, target, progress == 1 ? to : LerpUnclamped(*from, to, progress));
        });
}

} // namespace kovar
