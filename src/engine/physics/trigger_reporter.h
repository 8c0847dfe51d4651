#pragma once

#include "engine/physics/collider_proxy.h"

namespace kovar {

class ITriggerHandler;

/// Tells the handlers of each trigger what overlaps it; ITriggerHandler says when. A trigger that nobody listens to
/// is not tested.
class TriggerReporter : public Tracked {
public:
    TriggerReporter();
    static TriggerReporter& Current();

    /// The trigger is new or has another size, and reports before this frame ends.
    void Announce(Collider& trigger);
    /// Drops its overlaps without a word, so that they are reported anew.
    void Forget(const Collider& trigger);

private:
    /// Good while the trigger's object has the same components.
    struct Listener {
        Component* Owner;
        ITriggerHandler* Handler;
    };

    struct Guest {
        std::uint64_t Id;
        Handle<Collider> Body;
    };

    struct Watch {
        Handle<Collider> Trigger;
        std::vector<Listener> Listeners;
        /// Of the trigger's object when the listeners were found; an object's is never 0.
        std::uint32_t ComponentsVersion = 0;
        /// Oldest collider first.
        std::vector<Guest> Guests;
        bool IsUrgent = false;
    };

    void ReportAll();
    void ReportUrgent();
    void Report(Watch& watch);
    void FindOverlaps(const ColliderProxy& trigger);
    void UpdateGuests(Watch& watch);
    Watch* Find(const Collider& trigger) const;
    static bool HasListeners(Watch& watch);
    static void Tell(const Watch& watch, void (ITriggerHandler::*callback)(Collider&), Collider& other);

    std::vector<std::unique_ptr<Watch>> _watches;

    // Of the trigger that is reporting. Nothing is destroyed before the frame ends, so the pointers hold.
    std::vector<const ColliderProxy*> _near;
    std::vector<const ColliderProxy*> _overlaps;
    std::vector<Collider*> _entered;
    std::vector<Collider*> _exited;
    std::vector<Guest> _formerGuests;
};

} // namespace kovar
