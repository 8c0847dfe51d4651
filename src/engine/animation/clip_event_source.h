#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/core/event.h"

namespace kovar {

/// What plays clips, seen by those who wait for the clips' events. Events are raised in headless processes too.
class ClipEventSource {
public:
    Event<const ClipEvent&> ClipEventReached;

    ///     animator.OnClipEvent("OnFootStep", this, [this] { OnFootStep(); });
    void OnClipEvent(std::string name, const Tracked* subscriber, std::function<void()> handler) {
        ClipEventReached.Subscribe(subscriber,
                                   [name = std::move(name), handler = std::move(handler)](const ClipEvent& event) {
                                       if (event.Name == name) {
                                           handler();
                                       }
                                   });
    }
};

} // namespace kovar
