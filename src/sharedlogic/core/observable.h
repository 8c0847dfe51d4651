#pragma once

#include "engine/core/event.h"

namespace kovar {

/// What DataProperty and StatePropertyBinding share: followers that hear the value at once and then at each change.
/// `Self` has Value().
template <class Self, class T>
class Observable {
public:
    /// `follower` is a method of `subscriber` or a closure, and takes the value or nothing. The binding ends with
    /// the subscriber.
    template <class Subscriber, class Follower>
    void Bind(Subscriber* subscriber, Follower follower) {
        Event<const T&> once;
        once.Subscribe(subscriber, follower);
        once.Raise(static_cast<const Self&>(*this).Value());
        OnPropertyChanged.Subscribe(subscriber, std::move(follower));
    }

    template <class Method>
    void Unbind(const Tracked* subscriber, Method follower) {
        OnPropertyChanged.Unsubscribe(subscriber, follower);
    }
    void Unbind(const Tracked* subscriber) { OnPropertyChanged.Unsubscribe(subscriber); }

    Event<const T&> OnPropertyChanged;

protected:
    static bool AreEqual(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (a != a && b != b); // NaN after NaN is no change
        } else {
            return a == b;
        }
    }
};

} // namespace kovar
