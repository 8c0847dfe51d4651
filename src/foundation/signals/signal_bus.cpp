/*
 * Delivers signals through one Channel for each type, which holds the subscriptions, the number of
 * running fires and the changes put off. Add and Remove act at once when no fire of that type
 * runs; otherwise they wait in OnComplete until the outermost Fire has finished its handlers. So
 * the list never changes while Fire walks it.
 */
#include "foundation/signals/signal_bus.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace kovar {

void SignalBus::Channel::RunOrSchedule(std::function<void()> operation) {
    if (CurrentFireCount > 0) {
        OnComplete.push_back(std::move(operation));
    } else {
        operation();
    }
}

/// One that fails does not cost the others their turn. Returns the first failure.
std::exception_ptr SignalBus::Channel::RunScheduled() {
    std::exception_ptr failure;
    // Takes the whole queue out first, which leaves OnComplete empty for the next fire.
    for (const auto& operation : std::exchange(OnComplete, {})) {
        try {
            operation();
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    }
    return failure;
}

void SignalBus::Add(TypeId type, SignalSubscription subscription) {
    if (!subscription.Identifier) {
        throw std::invalid_argument("A subscription needs a subscriber");
    }
    Channel& channel = _channels[type];
    // The captured reference stays valid until a delayed run, because std::map does not move its
    // elements and no channel is erased.
    channel.RunOrSchedule([&all = channel.Subscriptions, added = std::move(subscription)] {
        std::erase_if(all, [](const SignalSubscription& other) { return !other.Identifier; });
        // During a fire this check runs late, so the exception reaches the caller of the outermost
        // Fire, not of Subscribe.
        if (std::ranges::any_of(all, [&](const auto& other) { return other.Identifier == added.Identifier; })) {
            throw std::invalid_argument(fmt::format("An item with the same key has already been added. Key: {}",
                                                    added.SubscriberType.FullName()));
        }
        all.push_back(added);
    });
}

void SignalBus::Remove(TypeId type, const Tracked* subscriber) {
    Channel& channel = _channels[type];
    // A Handle rather than the raw pointer, as the subscriber may be gone when a delayed removal
    // runs.
    channel.RunOrSchedule([&all = channel.Subscriptions, leaving = Handle<const Tracked>(subscriber)] {
        std::erase_if(all, [&](const SignalSubscription& other) { return other.Identifier == leaving; });
    });
}

void SignalBus::UnSubscribeFromAll(const Tracked* subscriber) {
    for (const auto& [type, channel] : _channels) {
        Remove(type, subscriber);
    }
}

void SignalBus::Fire(TypeId type, const void* signal) {
    Channel& channel = _channels[type];
    std::exception_ptr failure;
    ++channel.CurrentFireCount;
    try {
        for (const SignalSubscription& subscription : channel.Subscriptions) {
            // An earlier handler may have destroyed this subscriber, whose entry is still in the
            // list.
            if (subscription.Identifier) {
                subscription.Callback(signal);
            }
        }
    } catch (...) {
        // Held back so that the count still drops and the waiting changes still run.
        failure = std::current_exception();
    }
    // If a handler fires the same type again, the count goes 1, 2, 1, 0, and only the last step
    // runs the queue.
    if (--channel.CurrentFireCount == 0) {
        const std::exception_ptr scheduledFailure = channel.RunScheduled();
        // A handler's exception takes precedence over one from a delayed change.
        failure = failure ? failure : scheduledFailure;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace kovar
