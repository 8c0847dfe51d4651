#pragma once

namespace kovar::net {

/// Hears events of type `TEvent`: a global listener those that are global, an entity's behaviour those raised on it.
/// A component may implement any number of these; the listener bases of a game implement all of their kind.
template <class TEvent>
class EventListener {
public:
    virtual void OnEvent(const TEvent& event) = 0;

protected:
    EventListener() = default;
    EventListener(const EventListener&) = default;
    EventListener& operator=(const EventListener&) = default;
    ~EventListener() = default;
};

} // namespace kovar::net
