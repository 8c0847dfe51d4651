/*
 * Follows the spectator screen on Alice's client after her death: the killer's view, the flight to
 * him, and then the players still alive. Deaths happen on the server and are given time to reach
 * her client, after which a test calls the screen's display methods itself. The checks are placed
 * just before and after the moments at which the screen changes, so the seconds run in a test add
 * up from that call. Her client's container, camera stack and physics are used only while her
 * engine is current.
 */
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite.h"
#include "engine/net/entity.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/net/player_state.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/playground.h"
#include "support/test_network.h"
#include "support/ui_driver.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/match/player_healthbar.h"
#include "ui/match/spectator_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// Alice attacks; Bob and a bot defend. Alice's client has the match's screens.
class SpectatorScreenTest : public testing::Test {
protected:
    // The callback is set for Alice's joining and removed before Bob's, so only her client gets
    // the screens and the camera stack.
    SpectatorScreenTest() {
        _match.BeforeTeamChoice = [](TestEngine&) {
            HudOnClient::AddScreens();
            ContainerExtensions::RegisterEngineSingleton<CameraStack>(ContainerHolder::Container());
        };
        _alice = &_match.JoinClient(0);
        _match.BeforeTeamChoice = nullptr;
        _bob = &_match.JoinClient(1);
        _bot = &_match.AddBot(1);
        _match.SetRoundMode(RoundMode::Battle);
        _match.World.RunSeconds(0.5);
        // The container is that of the current engine, so Alice's has to be current before the
        // interface and the camera stack are resolved and kept.
        Client().MakeCurrent();
        _gui = ContainerHolder::Container().Resolve<Gui>();
        _stack = ContainerHolder::Container().Resolve<CameraStack>();
    }

    TestEngine& Client() { return *_alice->Peer; }
    // The same player as Alice's client knows him. The screen works with these entities, not with
    // those of the server or of the player's own client.
    net::Entity& OnClient(const MatchPlayer& player) { return MatchFixture::EntityOn(Client(), player.Id); }
    // What the screen's current player is compared with; it belongs to the copy on Alice's client.
    Handle<PlayerStaticAccess> AccessOnClient(const MatchPlayer& player) {
        return PlayerAccessPoint::Of(OnClient(player))->PlayerStaticAccess;
    }

    /// On the server; `killer` may be null.
    void Kill(const MatchPlayer& victim, const MatchPlayer* killer) {
        // A failed assertion leaves this helper only, and the test goes on. The 0.3 s let the
        // death reach Alice's client before the screen is shown.
        ASSERT_TRUE(_match.Kill(victim, killer));
        _match.World.RunSeconds(0.3);
    }

    Handle<SpectatorScreen> ShowScreen() {
        Client().MakeCurrent();
        const Handle<SpectatorScreen> screen = _gui->Show<SpectatorScreen>();
        // One frame completes the showing. The handle may be empty if the screen did not open.
        Client().RunFrames(1);
        return screen;
    }

    bool ObserverShown(const SpectatorScreen& screen) { return screen.observerPanel->Object().IsActive(); }
    bool KillerShown(const SpectatorScreen& screen) { return screen.killerPanel->Object().IsActive(); }

    MatchFixture _match;
    MatchPlayer* _alice = nullptr;
    MatchPlayer* _bob = nullptr;
    MatchPlayer* _bot = nullptr;
    Handle<Gui> _gui;
    Handle<CameraStack> _stack;
};

TEST_F(SpectatorScreenTest, ADeathByAKillerShowsHimFliesToHimAndThenObservesHimAndTheButtonsWrap) {
    Kill(*_alice, _bob);
    const Handle<SpectatorScreen> screen = ShowScreen();
    ASSERT_TRUE(screen);
    UiDriver ui(Client());
    screen->DisplayKillerToObserver(OnClient(*_bob), OnClient(*_alice));
    Client().RunFrames(1);

    // The killer's details at once, over the victim's last view.
    EXPECT_TRUE(KillerShown(*screen));
    EXPECT_FALSE(ObserverShown(*screen));
    EXPECT_EQ(screen->killerPanel->nameLabel->Text, MatchFixture::StateOn(Client(), _bob->Id).NickName.Get());
    // Nicknames are shown as plain text, so tags in a player's name are not taken as formatting.
    EXPECT_FALSE(screen->killerPanel->nameLabel->RichText);
    ASSERT_TRUE(screen->KillerCamera());
    EXPECT_EQ(_stack->TopCamera(), screen->KillerCamera());
    // Reads the position anew at each call, as the camera moves between the checks.
    const auto cameraAt = [&] { return screen->KillerCamera()->Object().Position(); };
    const Vec3 start = cameraAt();
    EXPECT_NEAR(
        glm::length(start - PlayerAccessPoint::Of(OnClient(*_alice))->PlayerCameraController->playerCameraLastPosition),
        0, 1e-3f);

    // It stays for a second, then flies for half a second.
    _match.World.RunSeconds(0.8);
    // At 0.8 s the camera is still within its first second and has not moved. At 1.6 s the flight,
    // which ends at 1.5 s, is over.
    EXPECT_NEAR(glm::length(cameraAt() - start), 0, 1e-3f);
    _match.World.RunSeconds(0.8);
    const Vec3 arrived = cameraAt();
    EXPECT_GT(glm::length(arrived - start), 0.5f);

    // Observing the killer begins at 5.5 s.
    _match.World.RunSeconds(3.7);
    EXPECT_TRUE(KillerShown(*screen)) << "still the death camera at 5.3 s";
    _match.World.RunSeconds(0.5);
    EXPECT_FALSE(KillerShown(*screen));
    EXPECT_TRUE(ObserverShown(*screen));
    EXPECT_FALSE(screen->KillerCamera());
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bob));
    ASSERT_TRUE(screen->ObserverCamera());
    EXPECT_EQ(_stack->TopCamera(), screen->ObserverCamera()->_camera);
    EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());

    // The living in attach order are Bob and the bot; both buttons wrap.
    ASSERT_TRUE(ui.Tap("SpectatorScreen/Observer/Next"));
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bot));
    ASSERT_TRUE(ui.Tap("SpectatorScreen/Observer/Next"));
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bob));
    ASSERT_TRUE(ui.Tap("SpectatorScreen/Observer/Previous"));
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bot));

    // Hidden, it takes its camera away.
    const Handle<Camera> observer = screen->ObserverCamera()->_camera;
    _gui->Hide(screen->Object());
    Client().RunFrames(1);
    EXPECT_FALSE(screen->ObserverCamera());
    EXPECT_FALSE(observer);
}

// A crate stands around every point from which the killer could be shown. A line cast from inside a crate does not
// see it, so each point seems to have a clear view; the camera must still not sit in a crate.
TEST_F(SpectatorScreenTest, TheDeathCameraIsPulledOutOfACrateTowardsTheKiller) {
    Kill(*_alice, _bob);
    Client().MakeCurrent();
    const PlayerCameraData& bob = *PlayerAccessPoint::Of(OnClient(*_bob))->PlayerCameraData;
    std::vector<Handle<BoxCollider>> crates;
    for (const Handle<SceneObject>& point : bob.killerCameras) {
        // A box around each possible viewpoint on Alice's client, so no choice of point avoids
        // them all.
        crates.emplace_back(playground::AddBox(point->Position(), Vec3(1.2f)));
    }
    const Handle<SpectatorScreen> screen = ShowScreen();
    screen->DisplayKillerToObserver(OnClient(*_bob), OnClient(*_alice));
    for (const double at : {1.6, 3.0, 4.5}) {
        // The first step ends just after the flight, at 1.5 s. Two more of 1.5 s lead to 4.6 s,
        // still before observing begins at 5.5 s, so the camera exists at all three checks.
        _match.World.RunSeconds(at == 1.6 ? 1.6 : 1.5);
        Client().MakeCurrent();
        ASSERT_TRUE(screen->KillerCamera()) << at;
        const Vec3 camera = screen->KillerCamera()->Object().Position();
        for (const Handle<BoxCollider>& crate : crates) {
            EXPECT_FALSE(crate->WorldBounds().Contains(camera)) << "in a crate at " << at << " s";
        }
        // The camera has been shown to be outside the crates, so this line would hit one standing
        // between it and the killer. Together the two checks prove a clear view.
        EXPECT_FALSE(Physics::Linecast(camera, bob.KillerCameraFoqusPoint()->Position(), bob.killerCameraRaycastMask))
            << at;
        // Pulling the camera all the way to the killer would also free it from the crates, so a
        // least distance is demanded.
        EXPECT_GT(glm::length(camera - bob.KillerCameraFoqusPoint()->Position()), 1) << "not on top of him at " << at;
    }
}

TEST_F(SpectatorScreenTest, AKillerWhoLeavesEndsTheDeathCameraAtOnce) {
    Kill(*_alice, _bob);
    const Handle<SpectatorScreen> screen = ShowScreen();
    screen->DisplayKillerToObserver(OnClient(*_bob), OnClient(*_alice));
    // In the middle of the flight, which runs from 1 to 1.5 s.
    _match.World.RunSeconds(1.2);
    ASSERT_TRUE(KillerShown(*screen));

    // Destroyed on the server, so the client learns of it as it would of a player who left.
    On(_match.Server).Destroy(Handle<net::Entity>(MatchFixture::EntityOn(_match.Server, _bob->Id)));
    // Only 1.7 s since the start: the change cannot come from the usual end at 5.5 s. With Bob
    // gone, the bot is the one left to observe.
    _match.World.RunSeconds(0.5);
    Client().MakeCurrent();
    EXPECT_FALSE(KillerShown(*screen));
    EXPECT_TRUE(ObserverShown(*screen));
    EXPECT_FALSE(screen->KillerCamera());
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bot));
}

TEST_F(SpectatorScreenTest, ADeathWithoutKillerHoldsTheLastViewThenObservesAndMovesOnFromTheDead) {
    Kill(*_alice, nullptr);
    const Handle<SpectatorScreen> screen = ShowScreen();
    screen->DisplayVictimToObserver(OnClient(*_alice));
    Client().RunFrames(1);
    EXPECT_FALSE(KillerShown(*screen));
    EXPECT_FALSE(ObserverShown(*screen));
    // The same camera serves a death without a killer: it holds the last view while both panels
    // stay hidden.
    EXPECT_TRUE(screen->KillerCamera());

    // Nobody is observed at 3.5 s, and at 4.5 s the first living player is, which is Bob. This
    // wait is shorter than the one with a killer.
    _match.World.RunSeconds(3.5);
    EXPECT_FALSE(screen->CurrentPlayer());
    _match.World.RunSeconds(1);
    EXPECT_TRUE(ObserverShown(*screen));
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bob));

    // Bob dies: 4 s later the screen moves on to the first one alive.
    Kill(*_bob, nullptr);
    // Kill has already run 0.3 s, so Bob has been dead for 3.5 s here and for 4.5 s at the last
    // check.
    _match.World.RunSeconds(3.2);
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bob));
    _match.World.RunSeconds(1);
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bot));
}

TEST_F(SpectatorScreenTest, ASecondDeathCameraIsNotCutShortByThePlayerObservedBefore) {
    Kill(*_alice, _bob);
    Handle<SpectatorScreen> screen = ShowScreen();
    // Leaves the bot behind as the player observed last, which is the state the second showing has
    // to cope with.
    screen->DisplayObserver(&OnClient(*_bot));
    Client().RunFrames(1);
    ASSERT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bot));
    _gui->Hide(screen->Object());
    // He dies while the screen is hidden, so it does not see this happen.
    Kill(*_bot, nullptr);

    // The next death: the bot, observed last time, is dead, yet the death camera runs its full length.
    screen = ShowScreen();
    screen->DisplayKillerToObserver(OnClient(*_bob), OnClient(*_alice));
    // More than the 4 s after which a dead observed player is left, but less than the 5.5 s of the
    // death camera. If the screen still followed the bot, it would have moved on by now.
    _match.World.RunSeconds(5);
    Client().MakeCurrent();
    EXPECT_FALSE(screen->ObserverCamera());
    ASSERT_TRUE(screen->KillerCamera());
    EXPECT_EQ(_stack->TopCamera(), screen->KillerCamera());
    _match.World.RunSeconds(0.8);
    EXPECT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bob));
}

TEST_F(SpectatorScreenTest, AFrozenKillerPictureHidesTheHealthBarsUntilItEndsOrTheScreenGoes) {
    Kill(*_alice, _bob);
    const Handle<SpectatorScreen> screen = ShowScreen();
    screen->killerCameraMode = SpectatorScreen::KillerCameraModes::Freeze;
    // The same screen goes through both endings: first the picture runs out, then the screen is
    // hidden in the middle of it. The second round also shows that the first left nothing behind.
    for (const bool hideEarly : {false, true}) {
        screen->DisplayKillerToObserver(OnClient(*_bob), OnClient(*_alice));
        // After the flight, which ends at 1.5 s: the picture is frozen and its popup is up.
        _match.World.RunSeconds(1.8);
        Client().MakeCurrent();
        EXPECT_FALSE(PlayerHealthbarView::Visible());
        EXPECT_TRUE(_gui->IsScreenActive<KillCameraPopup>());
        if (hideEarly) {
            _gui->Hide(screen->Object());
        } else {
            // Reaches 5.8 s, past the end of the death camera at 5.5 s.
            _match.World.RunSeconds(4);
            Client().MakeCurrent();
        }
        // The visibility is static and shared by all health bars, so a screen that did not restore
        // it would hide them for the rest of the match.
        EXPECT_TRUE(PlayerHealthbarView::Visible()) << hideEarly;
        EXPECT_FALSE(_gui->Get<KillCameraPopup>()) << hideEarly;
    }
}

TEST_F(SpectatorScreenTest, AvatarAndFlagNumbersOutsideTheTablesShowTheDefaults) {
    // The numbers are written on the server and given 0.3 s to reach Alice's client before the
    // panel reads them.
    On(_match.Server);
    ITutorialPlayerState& bob = MatchFixture::StateOn(_match.Server, _bob->Id);
    bob.AvatarIdNumber = 64;
    bob.FlagIdNumber = 64;
    _match.World.RunSeconds(0.3);
    Kill(*_alice, _bob);
    const Handle<SpectatorScreen> screen = ShowScreen();
    // Observes Bob directly, without a death camera first, so two frames are enough for the panel
    // to be filled.
    screen->DisplayObserver(&OnClient(*_bob));
    Client().RunFrames(2);
    ASSERT_EQ(screen->CurrentPlayer(), AccessOnClient(*_bob));
    const SpectatorScreenObserverPanel& panel = *screen->observerPanel;
    // Each sprite is checked before its name is read through it; an empty picture would otherwise
    // crash the test instead of failing it.
    ASSERT_TRUE(panel.icon->Source);
    EXPECT_EQ(panel.icon->Source->Name, "avatar_user");
    ASSERT_TRUE(panel.flag->Source);
    EXPECT_EQ(panel.flag->Source->Name, "flag__united_nations");
    // The server's name for Bob against the one on Alice's panel: the odd numbers must not keep
    // the rest of the panel from being filled.
    EXPECT_EQ(panel.nameLabel->Text, bob.NickName.Get());
}

} // namespace
} // namespace kovar
