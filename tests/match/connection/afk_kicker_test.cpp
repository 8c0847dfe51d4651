/*
 * Tests that a player without input is sent out of the match and that any sort of input keeps him
 * in. The first test plays a whole match of server and client for long enough to be kicked, once
 * idle and once with a key held down. The second leaves the match out and feeds events to a bare
 * engine over two frames, then asks each static input check about the second one.
 */
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "match/connection/afk_kicker.h"
#include "support/match_fixture.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

#include <vector>

namespace kovar {
namespace {

/// A player who stands still and whose client sends nothing of its own is idle; one who only holds a key is not.
TEST(AFKKicker, AnIdlePlayerIsSentOutAndAHeldKeyKeepsHimIn) {
    struct Case {
        bool HoldsKey;
        bool Kicked;
    };
    for (const auto& [holdsKey, kicked] : {Case{false, true}, Case{true, false}}) {
        MatchFixture match;
        match.SetRoundMode(RoundMode::WarmingUp);
        MatchPlayer& alice = match.JoinClient(0);
        if (holdsKey) {
            // Posting takes no peer, so the client has to be made current first for the key to be
            // hers. No release follows, which leaves the key held for the whole run.
            alice.Peer->MakeCurrent();
            Input::Post(KeyInput{KeyCode::W, true});
        }
        // Longer than the idle time allowed, so the idle player is gone by the end.
        match.World.RunSeconds(62);
        match.Server.MakeCurrent();
        // The server is asked, since an empty list of connections there is what being sent out
        // comes to.
        EXPECT_EQ(net::Network::Current().Connections().empty(), kicked) << holdsKey;
        EXPECT_EQ(Logged("kicked after") > 0, kicked);
        EXPECT_EQ(Logged("REGISTRED AFK STATUS FOR"), 1);
        Logged("");
    }
}

/// Each any-input check in the second frame of some input; every row but the last is activity.
TEST(AFKKicker, EveryKindOfInputCountsAsActivity) {
    struct Case {
        const char* Name;
        std::vector<InputEvent> First;
        std::vector<InputEvent> Second;
        bool MouseButtonDown, KeyDown, TouchesChanged, NewTouches;
    };
    // The four flags are the answers expected from the separate checks. A held key and a mouse
    // motion leave all four false and still count as activity, so the combined check has to look
    // at more than these four.
    const std::vector<Case> cases = {
        {"click", {}, {KeyInput{KeyCode::MouseRight, true}}, true, true, false, false},
        {"key press", {}, {KeyInput{KeyCode::Space, true}}, false, true, false, false},
        {"held key", {KeyInput{KeyCode::W, true}}, {}, false, false, false, false},
        {"mouse motion", {}, {MouseMoveInput{{40, 40}, {3, 0}}}, false, false, false, false},
        {"finger moves",
         {TouchInput{1, TouchPhase::Began, {5, 5}}},
         {TouchInput{1, TouchPhase::Moved, {9, 5}}},
         false,
         false,
         true,
         true},
        {"finger rests", {TouchInput{1, TouchPhase::Began, {5, 5}}}, {}, false, false, false, true},
        {"nothing", {KeyInput{KeyCode::W, true}, KeyInput{KeyCode::W, false}}, {}, false, false, false, false},
    };
    for (const Case& row : cases) {
        TestEngine engine;
        // The events of a frame are posted before it runs. An empty second list therefore shows
        // what is left of the first frame's input, such as a held key or a resting finger.
        for (const auto* frame : {&row.First, &row.Second}) {
            for (const InputEvent& event : *frame) {
                Input::Post(event);
            }
            engine.RunFrames();
        }
        // The row is recognised by its address, so the loop has to go by reference and the row
        // without activity has to stay last.
        if (&row == &cases.back()) {
            engine.RunFrames(); // the release waits a frame
        }
        EXPECT_EQ(AFKKicker::AnyMouseButtonDown(), row.MouseButtonDown) << row.Name;
        EXPECT_EQ(AFKKicker::AnyKeyDown(), row.KeyDown) << row.Name;
        EXPECT_EQ(AFKKicker::AnyTouchesChanged(), row.TouchesChanged) << row.Name;
        EXPECT_EQ(AFKKicker::AnyNewTouchesHappened(), row.NewTouches) << row.Name;
        EXPECT_EQ(AFKKicker::InputCountsAsActivity(), &row != &cases.back()) << row.Name;
    }
}

} // namespace
} // namespace kovar
