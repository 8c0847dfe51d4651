/*
 * Finds which colliders overlap each watched trigger and calls the handlers on the trigger's
 * object. After physics all watches are reported; in the layout phase only those announced since
 * their last report. A report finds the overlaps, compares them with the guests of the previous
 * one, and tells exits first, then entries, then stays. The lists of overlaps, arrivals and
 * departures are members shared by all watches, and hold only the latest report.
 */
#include "engine/physics/trigger_reporter.h"

#include "engine/core/console.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/contact_handlers.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace kovar {
namespace {

/// Whether a sphere's centre lies farther than its radius from a box.
bool SphereMisses(const ConvexPiece& piece, const Bounds& box) {
    // A sphere does not fill the corners of its box: with radius 10 about the origin, a small box
    // at (9, 9, 0) lies within the sphere's box but about 12.7 from its centre.
    const RoundVolume& round = piece.Round;
    return piece.IsRound() && round.From == round.To &&
           LengthSquared(box.ClosestPoint(round.From) - round.From) > round.Radius * round.Radius;
}

/// The boxes first: a wide sphere (a bot's hearing) spans the boxes of many small pieces that it does not reach.
bool MayOverlap(const ConvexPiece& a, const ConvexPiece& b) {
    return a.Extent.Intersects(b.Extent) && !SphereMisses(a, b.Extent) && !SphereMisses(b, a.Extent);
}

bool Overlap(const ColliderProxy& a, const ColliderProxy& b) {
    return std::ranges::any_of(a.Pieces, [&](const ConvexPiece& piece) {
        return std::ranges::any_of(
            b.Pieces, [&](const ConvexPiece& other) { return MayOverlap(piece, other) && piece.Overlaps(other); });
    });
}

} // namespace

TriggerReporter::TriggerReporter() {
    Engine::Current().On(FramePhase::AfterPhysics).Subscribe(this, &TriggerReporter::ReportAll);
    Engine::Current().On(FramePhase::Layout).Subscribe(this, &TriggerReporter::ReportUrgent);
}

TriggerReporter& TriggerReporter::Current() {
    return EngineService<TriggerReporter>();
}

void TriggerReporter::Announce(Collider& trigger) {
    Watch* watch = Find(trigger);
    if (!watch) {
        // Held by pointer, so a Watch stays in place when a handler makes a trigger and _watches
        // grows during the report.
        watch = _watches.emplace_back(std::make_unique<Watch>(Watch{.Trigger = trigger})).get();
    }
    watch->IsUrgent = true;
}

// Sends no exits. The watch itself stays, so whoever is still inside at the next report enters
// anew.
void TriggerReporter::Forget(const Collider& trigger) {
    if (Watch* watch = Find(trigger)) {
        watch->Guests.clear();
    }
}

void TriggerReporter::ReportAll() {
    std::erase_if(_watches, [](const std::unique_ptr<Watch>& watch) { return !watch->Trigger; });
    // By index, because a handler may make triggers.
    for (std::size_t i = 0; i < _watches.size(); ++i) {
        Report(*_watches[i]);
    }
}

void TriggerReporter::ReportUrgent() {
    for (std::size_t i = 0; i < _watches.size(); ++i) {
        if (_watches[i]->IsUrgent && _watches[i]->Trigger) {
            Report(*_watches[i]);
        }
    }
}

void TriggerReporter::Report(Watch& watch) {
    // Cleared before the handlers run, so that an Announce from one of them still counts.
    watch.IsUrgent = false;
    if (!HasListeners(watch)) {
        // Once a listener is active again, all that are inside enter anew.
        watch.Guests.clear();
        return;
    }
    FindOverlaps(ColliderProxy::Of(*watch.Trigger));
    UpdateGuests(watch);
    for (Collider* other : _exited) {
        Tell(watch, &ITriggerHandler::OnTriggerExit, *other);
    }
    for (Collider* other : _entered) {
        Tell(watch, &ITriggerHandler::OnTriggerEnter, *other);
    }
    for (const ColliderProxy* other : _overlaps) {
        Tell(watch, &ITriggerHandler::OnTriggerStay, other->Source);
    }
}

void TriggerReporter::FindOverlaps(const ColliderProxy& trigger) {
    _overlaps.clear();
    // With no overlaps left, UpdateGuests counts the remaining guests as gone.
    if (trigger.Kind != ColliderProxy::Role::Trigger) {
        return;
    }
    CollisionWorld::Current().CollectNear(trigger, _near);
    for (const ColliderProxy* other : _near) {
        if (Overlap(trigger, *other)) {
            _overlaps.push_back(other);
        }
    }
    // UpdateGuests compares and binary-searches by Id, so overlaps and guests must both be in this
    // order.
    std::ranges::sort(_overlaps, {}, &ColliderProxy::Id);
}

void TriggerReporter::UpdateGuests(Watch& watch) {
    _entered.clear();
    _exited.clear();
    if (std::ranges::equal(watch.Guests, _overlaps, {}, &Guest::Id, &ColliderProxy::Id)) {
        return;
    }
    // Swapping recycles the memory of both lists. With former guests 3 and 5 and overlaps 5 and 8,
    // 8 enters and 3 exits.
    _formerGuests.swap(watch.Guests);
    watch.Guests.clear();
    for (const ColliderProxy* other : _overlaps) {
        watch.Guests.push_back({other->Id, other->Source});
        if (!std::ranges::binary_search(_formerGuests, other->Id, {}, &Guest::Id)) {
            _entered.push_back(&other->Source);
        }
    }
    for (const Guest& guest : _formerGuests) {
        // A collider destroyed in the meantime gets no exit, as there is nothing left to pass to
        // the handler.
        if (guest.Body && !std::ranges::binary_search(_overlaps, guest.Id, {}, &ColliderProxy::Id)) {
            _exited.push_back(guest.Body.Get());
        }
    }
}

TriggerReporter::Watch* TriggerReporter::Find(const Collider& trigger) const {
    const auto found = std::ranges::find_if(_watches, [&](const auto& watch) { return watch->Trigger == &trigger; });
    return found == _watches.end() ? nullptr : found->get();
}

// Also refreshes watch.Listeners, which Tell walks, so Report calls it before telling anything.
bool TriggerReporter::HasListeners(Watch& watch) {
    const SceneObject& object = watch.Trigger->Object();
    // Every component that is added or removed counts up the version, so the listeners found are alive until it
    // changes.
    if (std::exchange(watch.ComponentsVersion, object.ComponentsVersion()) != object.ComponentsVersion()) {
        watch.Listeners.clear();
        for (const std::unique_ptr<Component>& component : object.Components()) {
            if (auto* handler = dynamic_cast<ITriggerHandler*>(component.get())) {
                watch.Listeners.push_back({component.get(), handler});
            }
        }
    }
    return std::ranges::any_of(watch.Listeners, [](const Listener& each) { return each.Owner->IsActiveAndEnabled(); });
}

void TriggerReporter::Tell(const Watch& watch, void (ITriggerHandler::*callback)(Collider&), Collider& other) {
    for (const Listener& listener : watch.Listeners) {
        // Checked again before each call, since an earlier handler may have disabled this one.
        if (listener.Owner->IsActiveAndEnabled()) {
            Guarded([&] { (listener.Handler->*callback)(other); });
        }
    }
}

} // namespace kovar
