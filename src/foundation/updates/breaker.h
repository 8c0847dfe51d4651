#pragma once

#include "engine/core/delegate.h"

namespace kovar {

/// When a running routine is to end, and what is to happen then. Breakers made from the same methods of the same
/// objects are equal. An empty one never breaks.
class Breaker {
public:
    Breaker() = default;
    explicit Breaker(Delegate<bool()> predicate, Delegate<void()> completeHandler = nullptr)
        : Predicate(std::move(predicate)), _completeHandler(std::move(completeHandler)) {}

    Delegate<bool()> Predicate;

    bool IsBroken() const { return Predicate && Predicate(); }

    void InvokeComplete() const {
        if (_completeHandler) {
            _completeHandler();
        }
    }

    bool operator==(const Breaker&) const = default;

private:
    Delegate<void()> _completeHandler;
};

} // namespace kovar
