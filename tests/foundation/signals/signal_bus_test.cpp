#include "foundation/signals/signal_bus.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

struct Ping {
    int Depth = 0;
};
struct LoudPing : Ping {};

class SignalBusTest : public testing::Test, public Tracked {
public:
    void OnPing(const Ping& ping) { _calls += std::to_string(ping.Depth); }

protected:
    auto Note(char letter) {
        return [this, letter] { _calls += letter; };
    }

    std::string Fire() {
        _bus.FireSignal(Ping{});
        return std::exchange(_calls, {});
    }

    SignalBus _bus;
    Tracked _a, _b, _c;
    std::string _calls;
};

TEST_F(SignalBusTest, ReachesOneSubscriptionEachOfExactlyThatType) {
    _bus.Subscribe(this, &SignalBusTest::OnPing);
    _bus.Subscribe<LoudPing>(this, Note('L'));
    EXPECT_THROW(_bus.Subscribe<Ping>(this, Note('x')), std::invalid_argument);

    _bus.FireSignal(LoudPing{});
    EXPECT_EQ(Fire(), "L0");
}

TEST_F(SignalBusTest, ChangesWaitForTheEndOfTheOutermostFire) {
    _bus.Subscribe<LoudPing>(&_b, Note('L'));
    _bus.Subscribe<Ping>(&_a, [this](const Ping& ping) {
        if (ping.Depth == 0) {
            _bus.FireSignal(Ping{1});
            return;
        }
        _bus.UnSubscribe<Ping>(&_a);
        _bus.UnSubscribeFromAll(&_b);
        _bus.Subscribe<Ping>(&_c, Note('c'));
        _bus.FireSignal(LoudPing{});
    });
    _bus.Subscribe<Ping>(&_b, Note('b'));

    EXPECT_EQ(Fire(), "bb");
    EXPECT_EQ(Fire(), "c");
}

TEST_F(SignalBusTest, NeverCallsASubscriberThatIsGone) {
    auto mortal = std::make_unique<Tracked>();
    _bus.Subscribe<Ping>(&_a, [&] { mortal.reset(); });
    _bus.Subscribe<Ping>(mortal.get(), Note('m'));
    EXPECT_EQ(Fire(), "");
}

TEST_F(SignalBusTest, StaysUsableAfterAnExceptionLeavesAFire) {
    _bus.Subscribe<Ping>(&_a, [this] {
        _bus.Subscribe<Ping>(&_b, Note('x')); // a duplicate, found out at the end
        _bus.UnSubscribe<Ping>(&_a);
        throw std::runtime_error("handler");
    });
    _bus.Subscribe<Ping>(&_b, Note('b'));

    EXPECT_THROW(Fire(), std::runtime_error);
    _bus.Subscribe<Ping>(&_c, Note('c'));
    EXPECT_EQ(Fire(), "bc");
}

} // namespace
} // namespace kovar
