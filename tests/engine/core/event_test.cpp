/*
 * Subscribes handlers to events, raises them and checks which ran, in what order and how often.
 * Handlers are tied either to a tracked object, by which they can be removed, or to a Subscription
 * returned by Listen. The harder cases change or destroy the event from inside one of its own
 * handlers.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

struct Counter : Tracked {
    void Add(int amount) { Total += amount; }
    void Bump() { ++Total; }
    int Total = 0;
};

TEST(Event, AHandlerAddedTwiceRunsTwiceAndIsRemovedOnceAtATime) {
    Event<int> event;
    Counter counter;
    event.Subscribe(&counter, &Counter::Add);
    event.Subscribe(&counter, &Counter::Add);
    event.Subscribe(&counter, &Counter::Bump);
    event.Raise(10);
    // Add runs twice and Bump once: 10 + 10 + 1 = 21.
    EXPECT_EQ(counter.Total, 21);

    event.Unsubscribe(&counter, &Counter::Add);
    event.Raise(100);
    // One Add is left beside Bump: 21 + 100 + 1 = 122.
    EXPECT_EQ(counter.Total, 122);

    // Without a method, all handlers of the object go.
    event.Unsubscribe(&counter);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, HandlersMayComeAndGoDuringARaise) {
    Event<> event;
    std::string calls;
    Tracked first, removed, late;
    auto destroyed = std::make_unique<Tracked>();
    event.Subscribe(&first, [&] {
        event.Unsubscribe(&first);
        event.Unsubscribe(&removed);
        destroyed.reset();
        event.Subscribe(&late, [&] { calls += "late "; });
        // Runs after the handler has unsubscribed itself, so its captures must stay alive until it
        // returns.
        calls += "first ";
    });
    event.Subscribe(&removed, [&] { calls += "removed "; });
    event.Subscribe(destroyed.get(), [&] { calls += "destroyed "; });
    const Subscription last = event.Listen([&] { calls += "last "; });

    event.Raise();
    event.Raise();
    // The first raise gives "first last": handlers removed or destroyed meanwhile are skipped, and
    // the late one waits. The second gives "last late", in order of subscription.
    EXPECT_EQ(calls, "first last last late ");
}

TEST(Event, AHandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    // Both subscriptions outlive the event, so ending them must not reach into it.
    const Subscription first = event->Listen([&] { event.reset(); });
    const Subscription second = event->Listen([] { FAIL(); });
    event->Raise();
}

TEST(Delegate, ComparesByObjectAndMethod) {
    Counter a, b;
    using Action = Delegate<void()>;
    const Action closure([] {});
    EXPECT_EQ(Action(&a, &Counter::Bump), Action(&a, &Counter::Bump));
    EXPECT_NE(Action(&a, &Counter::Bump), Action(&b, &Counter::Bump));
    // A closure equals its own copy, but not another closure that does the same.
    EXPECT_EQ(closure, Action(closure));
    EXPECT_NE(closure, Action([] {}));
}

} // namespace
} // namespace kovar
