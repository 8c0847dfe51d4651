#pragma once

#include "engine/net/fields.h"

namespace kovar::net {

struct CommandType {
    int Id;
    const char* Name;
    /// Over how many network frames the drawn pose catches up with a correction.
    int SmoothFrames;
};

/// What the controller wants in one tick. Fill it and give it to Entity::QueueInput.
class CommandInput : public FieldList {
public:
    virtual int CommandTypeId() const = 0;

protected:
    ~CommandInput() = default;
};

/// An input and the result of executing it. The controller executes it at once and the server exactly once, in order;
/// where their results differ, the controller takes the server's and executes its newer commands again.
class Command {
public:
    virtual ~Command() = default;

    virtual const CommandType& GetType() const = 0;
    virtual FieldList& InputFields() = 0;
    virtual FieldList& ResultFields() = 0;
    virtual void ClearResult() = 0;

    /// Throws if it is of another type.
    template <class T>
    T& As() {
        return dynamic_cast<T&>(*this);
    }

    /// The newest server frame that the player had been shown. It never goes back, but it may repeat or skip. On the
    /// server it only winds the hitboxes back and draws the spread.
    int ServerFrame = 0;
    /// The frame by which the command's effects are timed. A client's player counts in his commands, one a frame,
    /// which both ends know alike; a player of the server's own counts in its frames, as ServerFrame does.
    int ClockFrame = 0;
    /// False in a reset and in the replay that follows it.
    bool IsFirstExecution = true;
};

} // namespace kovar::net
