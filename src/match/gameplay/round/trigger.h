#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact_handlers.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace kovar {

/// A component that a zone tells whether its player stands inside.
class ITriggerUser {
public:
    virtual bool InPlace() const = 0;
    virtual void SetInPlace(bool inPlace) = 0;

protected:
    ~ITriggerUser() = default;
};

/// A zone on the object of a trigger collider: it finds every `T` on and below the root object of each collider that
/// it reports, and keeps that user's InPlace set in the frame of the last report and in the next one. A second frame
/// without a report clears it. Trigger colliders inside the zone are ignored.
template <class T>
class Trigger : public Component, public ITriggerHandler {
public:
    Trigger() { _objectsToRemove.reserve(16); }

protected:
    /// A derived zone that has its own per-frame work calls this first.
    void Update() override {
        const std::int64_t frame = Time::FrameCount();
        for (auto& [user, lastSeen] : _currentFrameObjects) {
            if (!user) {
                _objectsToRemove.push_back(user);
            } else if (frame < lastSeen + 2) {
                user->SetInPlace(true);
            } else {
                user->SetInPlace(false);
                _objectsToRemove.push_back(user);
            }
        }
        for (const Handle<T>& gone : _objectsToRemove) {
            std::erase_if(_currentFrameObjects, [&](const auto& each) { return each.first == gone; });
        }
        _objectsToRemove.clear();
    }

    /// A zone that does not accept reports now lets its users lapse.
    virtual bool Accepts() const { return true; }

    void OnDestroy() override {
        for (auto& [user, lastSeen] : _currentFrameObjects) {
            if (user) {
                user->SetInPlace(false);
            }
        }
        _currentFrameObjects.clear();
    }

private:
    void OnTriggerStay(Collider& other) override {
        if (other.IsTrigger() || !Accepts()) {
            return;
        }
        const std::int64_t frame = Time::FrameCount();
        other.Object().Root().GetComponentsInChildren(_users);
        for (const Handle<T>& user : _users) {
            const auto found =
                std::ranges::find(_currentFrameObjects, user, &std::pair<Handle<T>, std::int64_t>::first);
            if (found == _currentFrameObjects.end()) {
                _currentFrameObjects.emplace_back(user, frame);
            } else {
                found->second = frame;
            }
        }
    }

    std::vector<std::pair<Handle<T>, std::int64_t>> _currentFrameObjects;
    std::vector<Handle<T>> _objectsToRemove;
    /// Kept for its memory: the users below a reported collider.
    std::vector<Handle<T>> _users;
};

} // namespace kovar
