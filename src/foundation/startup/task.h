#pragma once

#include "engine/core/event.h"

#include <exception>

namespace kovar {

/// One step of the start-up. It reports its end through one of its events, inside Run or in any later frame.
class Task : public Tracked {
public:
    virtual ~Task() = default;

    virtual void Run() = 0;

    Event<Task&> OnComplete;
    Event<Task&, const std::exception&> OnFailed;

protected:
    /// The tasks after this one may run inside this call, so do it last.
    void Complete() { OnComplete.Raise(*this); }
};

} // namespace kovar
