#include "content/screens/hud_screen.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/net/command.h"
#include "engine/net/entity_behaviour.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/view/player_visibility_tester.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_flashbang_controller.h"
#include "match/gameplay/weapons/player_grenade_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/armed_match.h"
#include "support/hud_on_client.h"
#include "support/ui_driver.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/framework/kit/theme.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/framework/world/widget_3d_spawner.h"
#include "ui/match/crosshair.h"
#include "ui/match/crosshair_hit_feedback.h"
#include "ui/match/enemy_marker.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/hud_indicators.h"
#include "ui/match/player_healthbar.h"
#include "ui/match/stick_control.h"
#include "ui/match/weapon_shop_screen.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace kovar {
namespace {

class HudInMatchTest : public testing::Test {
protected:
    ArmedMatch _armed;
    MatchFixture& _match = _armed.Match;
    HudOnClient _alice{*_armed.Alice.Peer, _armed.Alice.Id};
    UiDriver _ui{*_armed.Alice.Peer};

    int Clip() {
        _armed.Alice.Peer->MakeCurrent();
        return ArmedMatch::Kit(*_armed.Alice.Peer, _armed.Alice).activeWeapon()->AmmoInClip();
    }
    Vec3 Position() { return MatchFixture::PositionOn(_match.Server, _armed.Alice); }
    /// Her client asks for a grenade, as the buy menu does.
    void BuyGrenade() {
        auto buy = BuyWeapon::Create();
        buy.PlayerNetworkId = _armed.Alice.Id;
        buy.WeaponId = WeaponDefHelper::GetWeaponIdNum("weapon_he_grenade");
        buy.ItemId = ArmedMatch::GrenadeSkin;
        buy.Send();
    }
    /// Moves the next press on by `frames` of hers against the ticks. The world goes with her: a client whose clock
    /// ran ahead of the server's would have her commands held back.
    void ShiftPhase(int frames) {
        const double step = std::exchange(_match.World.StepSeconds, _armed.Alice.Peer->FrameSeconds);
        for (int frame = 0; frame < frames; ++frame) {
            _match.World.Step();
        }
        _match.World.StepSeconds = step;
    }
};

TEST_F(HudInMatchTest, KeysAndMouseMoveTurnAndFireAndTheCursorIsCapturedOnlyWhileTheHudIsInFront) {
    ASSERT_TRUE(_alice.Hud);
    EXPECT_TRUE(Input::IsCursorLocked());

    // W walks forward.
    const Vec3 start = Position();
    _ui.KeyDown(KeyCode::W);
    _match.World.RunSeconds(1);
    _ui.KeyUp(KeyCode::W);
    _match.World.RunSeconds(0.3);
    EXPECT_GT(glm::length(Position() - start), 1.0f);

    // A pixel turns the view as far sideways as it tilts it.
    const float yaw = _alice.Controller->Yaw();
    const float pitch = _alice.Controller->Pitch();
    _ui.MoveMouseBy({50, 0});
    _ui.MoveMouseBy({0, 50});
    const float turned = _alice.Controller->Yaw() - yaw;
    const float tilted = pitch - _alice.Controller->Pitch();
    EXPECT_GT(turned, 1);
    EXPECT_FLOAT_EQ(turned, tilted);

    // The quickest click fires one round.
    const int clip = Clip();
    _ui.Press(KeyCode::MouseLeft);
    _match.World.RunSeconds(0.5);
    EXPECT_EQ(Clip(), clip - 1);

    // R reloads, Q finds no primary weapon and C crouches until Space.
    _ui.KeyDown(KeyCode::C);
    _ui.KeyUp(KeyCode::C);
    EXPECT_TRUE(_alice.Data->Crouch);
    _ui.KeyDown(KeyCode::Space);
    EXPECT_FALSE(_alice.Data->Crouch);
    EXPECT_TRUE(_alice.Data->Jump);
    _ui.KeyUp(KeyCode::Space);
    _ui.KeyDown(KeyCode::R);
    EXPECT_TRUE(_alice.Data->Reload);
    _ui.KeyUp(KeyCode::R);

    // K frees the cursor, and the mouse stops turning; K again captures it.
    _ui.Press(KeyCode::K);
    EXPECT_FALSE(Input::IsCursorLocked());
    const float freeYaw = _alice.Controller->Yaw();
    _ui.MoveMouseBy({80, 0});
    EXPECT_FLOAT_EQ(_alice.Controller->Yaw(), freeYaw);
    _ui.Press(KeyCode::K);
    EXPECT_TRUE(Input::IsCursorLocked());

    // Escape opens the exit box over the HUD and frees the cursor; Escape again closes it.
    _ui.Press(KeyCode::Escape);
    EXPECT_TRUE(_alice.Hud->IsExitDialogOpen());
    EXPECT_TRUE(_ui.IsShown("MessageBoxScreen"));
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(Input::IsCursorLocked());
    _ui.Press(KeyCode::Escape);
    EXPECT_FALSE(_alice.Hud->IsExitDialogOpen());
    _alice.Client.RunFrames(2);
    EXPECT_TRUE(Input::IsCursorLocked());

    // Hidden while walking and firing, it lets go of everything.
    _ui.KeyDown(KeyCode::W);
    _ui.KeyDown(KeyCode::MouseLeft);
    EXPECT_TRUE(_alice.Data->Fire);
    _alice.Screens->Hide(_alice.Hud->Object());
    EXPECT_FALSE(_alice.Data->Fire);
    EXPECT_EQ(_alice.Data->Vertical, 0);
    EXPECT_FALSE(Input::IsCursorLocked());
    _ui.KeyUp(KeyCode::W);
    _ui.KeyUp(KeyCode::MouseLeft);
}

TEST_F(HudInMatchTest, TheModelFollowsTheLocalPlayersWeaponsClipReloadMoneyAndHealth) {
    HUDData& data = *_alice.Data;
    const ITutorialPlayerState& state = MatchFixture::StateOn(_alice.Client, _armed.Alice.Id);
    EXPECT_EQ(data.CurrentWeaponId.Value(), "weapon_p250");
    EXPECT_EQ(data.Grenade.Value(), nullptr);
    BuyGrenade();
    _match.World.RunSeconds(1);
    ASSERT_NE(data.Grenade.Value(), nullptr);
    EXPECT_EQ(data.Grenade.Value()->Id, "weapon_he_grenade");
    EXPECT_EQ(data.PrimaryWeapon.Value(), nullptr);
    ASSERT_NE(data.SecondaryWeapon.Value(), nullptr);
    EXPECT_EQ(data.Health.Value(), state.Health.Get());
    EXPECT_GT(data.Health.Value(), 0);
    EXPECT_EQ(data.Money.Value(), state.Money.Get());
    EXPECT_FALSE(data.availableDrops.has_value() && !data.availableDrops->empty());

    const int clip = Clip();
    EXPECT_EQ(data.CurrentClip.Value(), clip);
    _ui.Press(KeyCode::MouseLeft);
    _match.World.RunSeconds(0.5);
    EXPECT_EQ(data.CurrentClip.Value(), clip - 1);

    std::vector<float> reload;
    const Subscription following =
        data.ReloadingProgress.OnPropertyChanged.Listen([&](float p) { reload.push_back(p); });
    _ui.KeyDown(KeyCode::R);
    _match.World.RunSeconds(0.3);
    _ui.KeyUp(KeyCode::R);
    EXPECT_TRUE(data.WeaponIsBusy());
    _match.World.RunSeconds(4);
    EXPECT_TRUE(data.WeaponIsReady());
    EXPECT_EQ(data.CurrentClip.Value(), clip);
    ASSERT_FALSE(reload.empty());
    EXPECT_TRUE(std::is_sorted(reload.begin(), reload.end()));
    EXPECT_FLOAT_EQ(reload.back(), 1);
}

TEST_F(HudInMatchTest, TheCrosshairSpreadsWithShotsAndTellsStancesAndTargets) {
    Crosshair& aim = _ui.Get<Crosshair>("HUD/Crosshair");
    SignalBus& bus = *ContainerHolder::Container().Resolve<SignalBus>();
    EXPECT_FLOAT_EQ(aim.CurrentWidth(), 80);

    // A real shot spreads it; quick ones stop at the most, and it closes again in two seconds.
    _ui.Press(KeyCode::MouseLeft);
    _match.World.RunSeconds(0.2);
    EXPECT_GT(aim.Dispersion, 0);
    for (int shot = 0; shot < 12; ++shot) {
        bus.FireSignal(ShootSignal{});
    }
    EXPECT_FLOAT_EQ(aim.Dispersion, 160);
    _match.World.RunSeconds(0.5);
    EXPECT_GT(aim.CurrentWidth(), 150);
    _match.World.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(aim.Dispersion, 0);
    // Running widens it: the player's own peer tells it every frame whether he runs. He runs sideways, past Bob.
    _ui.KeyDown(KeyCode::D);
    _match.World.RunSeconds(1);
    EXPECT_NEAR(aim.CurrentWidth(), 144, 0.5f);
    _ui.KeyUp(KeyCode::D);
    _match.World.RunSeconds(1.5);
    EXPECT_NEAR(aim.CurrentWidth(), 80, 0.5f);

    struct Case {
        CrosshairTargetMode Mode;
        bool Blocked, Marker;
    };
    for (const Case& c :
         {Case{CrosshairTargetMode::Obstacle, true, false}, Case{CrosshairTargetMode::Ally, true, false},
          Case{CrosshairTargetMode::Captured, false, true}, Case{CrosshairTargetMode::NoTarget, false, false}}) {
        // The aim code sends its own every frame, so this is looked at before the next.
        bus.FireSignal(ChangeTargetModeSignal{c.Mode});
        const auto mode = static_cast<int>(c.Mode);
        EXPECT_EQ(_ui.Get<ImageView>("HUD/Crosshair/Blocked").IsEnabled(), c.Blocked) << mode;
        EXPECT_EQ(_ui.Get<ImageView>("HUD/Crosshair/Dot").IsEnabled(), !c.Blocked) << mode;
        EXPECT_EQ(aim._screenCenterIndicator->Object().IsActiveSelf(), c.Marker) << mode;
    }
    bus.FireSignal(CrosshairVisibleUpdateSignal{false});
    EXPECT_FALSE(aim._crosshairUIsGroup->IsActiveSelf());
    _alice.Client.RunFrames();
    EXPECT_TRUE(_ui.IsShown("HUD/Crosshair/Dot")) << "shown again by the aim code's next report";
}

// A hit flashes the marker over the crosshair, which fades and goes; a second hit during a flash runs one flash from
// then on.
TEST_F(HudInMatchTest, AHitOnAnEnemyFlashesTheHitMarker) {
    const Handle<CanvasGroup> marker = _ui.Get<CrosshairHitFeedback>("HUD/Crosshair").canvasGroup;
    const auto shown = [&] { return _ui.IsShown("HUD/Crosshair/Centre/HitMarker"); };
    SignalBus& bus = *ContainerHolder::Container().Resolve<SignalBus>();
    EXPECT_FALSE(shown());
    bus.FireSignal(HitEnemySignal{});
    _match.World.RunSeconds(0.05);
    EXPECT_TRUE(shown());
    EXPECT_GT(marker->Alpha, 0.8f);
    _match.World.RunSeconds(0.2);
    const float fading = marker->Alpha;
    EXPECT_LT(fading, 0.8f);
    bus.FireSignal(HitEnemySignal{});
    _match.World.RunSeconds(0.05);
    EXPECT_GT(marker->Alpha, fading);
    _match.World.RunSeconds(0.2);
    EXPECT_TRUE(shown()) << "the first flash would have ended";
    _match.World.RunSeconds(0.2);
    EXPECT_FALSE(shown());
}

TEST_F(HudInMatchTest, AFlashbangWhitensTheScreenAsLongAsItBlinds) {
    const auto flash = [&] { return _ui.IsShown("HUD/Flash/White"); };
    EXPECT_FALSE(flash());
    On(_match.Server);
    ArmedMatch::EntityOn(_match.Server, _armed.Alice).GetComponent<PlayerFlashbangController>()->ApplyEffect(1);
    _match.World.RunSeconds(0.2);
    ASSERT_TRUE(flash());
    EXPECT_GT(_ui.Get<ImageView>("HUD/Flash/White").Tint.A, 0.8f);
    _match.World.RunSeconds(3);
    EXPECT_FALSE(flash());
}

TEST_F(HudInMatchTest, TheWeaponSetShowsTheRightSwitchAndScopeControls) {
    HUDData& data = *_alice.Data;
    const auto shown = [this](std::string_view path) { return _ui.IsShown(path); };
    data.PrimaryWeapon.Set(nullptr);
    _alice.Client.RunFrames();
    EXPECT_TRUE(shown("HUD/SwitchDisabled"));
    EXPECT_FALSE(shown("HUD/Switch"));
    data.CurrentWeaponId.Set("weapon_trivet");
    _alice.Client.RunFrames();
    EXPECT_TRUE(_alice.Hud->CanSnipe());
    EXPECT_TRUE(shown("HUD/Scope"));
    _ui.Press(KeyCode::MouseRight);
    EXPECT_TRUE(data.IsSniping);
    EXPECT_TRUE(shown("HUD/Scope/On"));
    data.CurrentWeaponId.Set("weapon_p250");
    _alice.Client.RunFrames();
    EXPECT_FALSE(data.IsSniping);
    EXPECT_FALSE(shown("HUD/Scope"));
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
}

/// While G is held with a grenade in the kit, the aiming curve leaves the local player's hand, and goes along with him
/// as he walks; the throw puts it away, and the grenade flies.
TEST_F(HudInMatchTest, WhileTheGrenadeIsHeldTheCurveLeavesTheHandAndTheThrowPutsItAway) {
    BuyGrenade();
    _match.World.RunSeconds(0.5);
    ASSERT_NE(_alice.Data->Grenade.Value(), nullptr);
    On(_alice.Client);
    const PlayerGrenadeKit& kit = *ArmedMatch::EntityOn(_alice.Client, _armed.Alice).GetComponent<PlayerGrenadeKit>();
    ASSERT_TRUE(kit.lineRenderer) << "the player has a line to draw the curve with";
    const LineRenderer& line = *kit.lineRenderer;
    EXPECT_FALSE(line.Object().IsActive());

    _ui.KeyDown(KeyCode::G);
    const auto leavesTheHand = [&] {
        return line.Object().IsActive() && line.Points.size() == 24 &&
               glm::distance(line.Points.front(), kit.lauchPoint->Position()) < 0.01f &&
               glm::distance(line.Points.back(), kit.lauchPoint->Position()) > 2;
    };
    EXPECT_TRUE(leavesTheHand());
    _ui.KeyDown(KeyCode::W);
    _match.World.RunSeconds(0.5);
    _ui.KeyUp(KeyCode::W);
    EXPECT_TRUE(leavesTheHand()) << "after a walk";
    _ui.KeyUp(KeyCode::G);
    _match.World.RunSeconds(0.3);
    EXPECT_FALSE(line.Object().IsActive());
    EXPECT_EQ(_alice.Data->Grenade.Value(), nullptr);
    int flying = 0;
    for (const Handle<net::Entity>& entity : On(_alice.Client).Entities()) {
        flying += entity->GetTemplateId() == NetTemplates::Grenade ? 1 : 0;
    }
    EXPECT_EQ(flying, 1);
}

/// The buy menu that goes by itself, as at the end of a round, leaves the HUD under a pointer that was reaching for a
/// card. A press that begins in the moment after fires nothing, however long it is held; one after the player's own
/// closing of the menu fires, and so does one a moment later.
TEST_F(HudInMatchTest, APressJustAfterTheBuyMenuWentByItselfFiresNothing) {
    struct Case {
        std::string_view Name;
        bool ClosedWithB;
        double PressAfter;
        bool Fires;
    };
    const Case cases[] = {{"gone by itself", false, 0.1, false},
                          {"gone by itself, a moment before", false, 0.4, true},
                          {"closed with B", true, 0.1, true}};
    for (const Case& test : cases) {
        _alice.Screens->Show<WeaponShopScreen>();
        _match.World.RunSeconds(0.5);
        _ui.MoveMouseTo(_ui.PointOf("WeaponShopScreen/ShopPistols"));
        if (test.ClosedWithB) {
            _ui.Press(KeyCode::B);
        } else {
            _alice.Screens->Show<HUD>();
        }
        _match.World.RunSeconds(test.PressAfter);
        ASSERT_TRUE(Input::IsCursorLocked()) << test.Name;
        const int clip = Clip();
        _ui.KeyDown(KeyCode::MouseLeft);
        _match.World.RunSeconds(0.4);
        _ui.KeyUp(KeyCode::MouseLeft);
        _match.World.RunSeconds(0.3);
        EXPECT_EQ(Clip() < clip, test.Fires) << test.Name;
    }
}

/// B opens the buy menu only in the player's own zone. Elsewhere, on a map that has zones, it says why.
TEST_F(HudInMatchTest, TheBuyKeyAwayFromTheZoneSaysWhyNoMenuCame) {
    const auto said = [this] {
        return std::ranges::count(_ui.Texts(), std::string("You can only buy in your side's zone"));
    };
    _ui.Press(KeyCode::B);
    EXPECT_EQ(said(), 0) << "a scene without zones has none to send him to";
    On(*_armed.Alice.Peer);
    Instantiate([this](SceneObject& zone) {
        zone.SetLocalPosition(Position() + Vec3(0, 0, 40));
        zone.Add<BoxCollider>(Vec3(4, 3, 4)).SetTrigger(true);
        zone.Add<ShoppingZone>().Team = PlayerTeam::Terrorist;
    });
    _ui.Press(KeyCode::B);
    EXPECT_EQ(said(), 1);
    EXPECT_TRUE(HUD::IsInFront(*_alice.Screens));
}

/// A client on a phone, in a battle, with its HUD in front.
class HudByTouchTest : public testing::Test {
protected:
    static Platform Phone() {
        Platform phone;
        phone.IsMobile = true;
        return phone;
    }
    MatchPlayer& JoinInBattle() {
        MatchPlayer& player = match.JoinClient(0, false, Phone());
        match.SetRoundMode(RoundMode::Battle);
        return player;
    }

    MatchFixture match;
    MatchPlayer& alice = JoinInBattle();
    HudOnClient hud{*alice.Peer, alice.Id};
    UiDriver ui{*alice.Peer};
};

TEST_F(HudByTouchTest, TheStickTheAimAreaAndTheFireButtonWorkAtOnce) {
    ASSERT_TRUE(hud.Hud);
    EXPECT_FALSE(Input::IsCursorLocked());

    const Vec3 start = MatchFixture::PositionOn(match.Server, alice);
    const float yaw = hud.Controller->Yaw();
    const Vec2 thumb = ui.PointOf("HUD/Stick/SocleShadow");
    ui.FingerDown(0, thumb);
    ui.FingerMove(0, thumb + Vec2(0, 200));
    EXPECT_NEAR(hud.Data->Vertical, 1, 1e-4f);
    // The base stands where the thumb came down, and the knob as far towards it as the stick travels.
    alice.Peer->RunFrames();
    EXPECT_LT(glm::distance(ui.PointOf("HUD/Stick/Socle"), thumb), 1);
    EXPECT_LT(glm::distance(ui.PointOf("HUD/Stick/Knob"), thumb + Vec2(0, hud.Hud->_stickControl->MaxTravel())), 1);
    const Vec2 aim = ui.PointOf("HUD/AimArea", {0.3f, 0.7f});
    ui.FingerDown(1, aim);
    for (int step = 1; step <= 5; ++step) {
        ui.FingerMove(1, aim + Vec2(20.0f * static_cast<float>(step), 0));
    }
    ui.FingerUp(1);
    ui.FingerDown(2, ui.PointOf("HUD/Fire"));
    EXPECT_TRUE(hud.Data->Fire);
    EXPECT_NEAR(hud.Data->Vertical, 1, 1e-4f);
    // The thumb that fires turns the view as it slides, and keeps firing.
    match.World.RunSeconds(0.1);
    const float beforeSlide = hud.Controller->Yaw();
    for (int step = 1; step <= 5; ++step) {
        ui.FingerMove(2, ui.PointOf("HUD/Fire") + Vec2(4.0f * static_cast<float>(step), 0));
    }
    EXPECT_GT(hud.Controller->Yaw() - beforeSlide, 0.5f);
    EXPECT_TRUE(hud.Data->Fire);
    ui.FingerUp(2);
    match.World.RunSeconds(1);
    ui.FingerUp(0);
    match.World.RunSeconds(0.3);
    EXPECT_GT(glm::length(MatchFixture::PositionOn(match.Server, alice) - start), 1.0f);
    EXPECT_GT(hud.Controller->Yaw() - yaw, 1);
    EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());
}

/// On a phone too, a finger that comes down just after the buy menu went by itself was meant for the menu: the fire
/// button under it stays up. A moment later it fires.
TEST_F(HudByTouchTest, AFingerJustAfterTheBuyMenuWentByItselfFiresNothing) {
    for (const bool soon : {true, false}) {
        hud.Screens->Show<WeaponShopScreen>();
        match.World.RunSeconds(0.5);
        hud.Screens->Show<HUD>();
        match.World.RunSeconds(soon ? 0.1 : 0.4);
        ui.FingerDown(0, ui.PointOf("HUD/Fire"));
        match.World.RunSeconds(0.1);
        EXPECT_EQ(hud.Data->Fire, !soon) << (soon ? "soon" : "later");
        ui.FingerUp(0);
        match.World.RunSeconds(0.5);
    }
}

// Two quick taps on the aim area jump; a swipe that turns the view is no tap, however quick.
TEST_F(HudByTouchTest, TwoTapsOnTheAimAreaJumpAndTwoQuickSwipesDoNot) {
    ASSERT_TRUE(hud.Hud);
    const Vec2 at = ui.PointOf("HUD/AimArea", {0.3f, 0.7f});
    // Down, along the way, and up where the finger ends.
    const auto touch = [&](Vec2 by) {
        ui.FingerDown(1, at);
        ui.FingerMove(1, at + by * 0.5f);
        ui.FingerMove(1, at + by);
        ui.FingerUp(1);
    };
    const struct {
        const char* What;
        Vec2 First;
        Vec2 Second;
        double Apart;
        bool Jumps;
    } cases[] = {
        {"two taps", {}, {}, 0.3, true},
        {"two taps that wobble a little", {10, 0}, {0, -12}, 0.3, true},
        {"a tap and a swipe", {}, {60, 0}, 0.3, false},
        {"two quick swipes", {80, 0}, {-80, 0}, 0.1, false},
        {"two taps too far apart in time", {}, {}, 0.6, false},
    };
    for (const auto& [what, first, second, apart, jumps] : cases) {
        SCOPED_TRACE(what);
        match.World.RunSeconds(1);
        touch(first);
        match.World.RunSeconds(apart);
        touch(second);
        EXPECT_EQ(hud.Data->Jump, jumps);
    }
    // Of three quick taps the last two count again.
    match.World.RunSeconds(1);
    touch({});
    match.World.RunSeconds(0.2);
    touch({});
    EXPECT_TRUE(hud.Data->Jump);
    match.World.RunSeconds(0.3);
    EXPECT_FALSE(hud.Data->Jump) << "for 0.2 s";
    touch({});
    EXPECT_TRUE(hud.Data->Jump) << "a third tap 0.3 s after the second";
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST(HudPickUpTest, TheWeaponOfADeadPlayerInReachIsListedAndTakenWithATap) {
    constexpr int SandPistolSkin = 2;
    ArmedMatch armed({}, "weapon_p250_sand");
    MatchFixture& match = armed.Match;
    HudOnClient alice(*armed.Alice.Peer, armed.Alice.Id);
    UiDriver ui(alice.Client);
    const auto serverState = [&](const MatchPlayer& player) -> ITutorialPlayerState& {
        return match.StateOn(match.Server, player.Id);
    };
    // Far from any drop: nothing listed.
    EXPECT_FALSE(ui.IsShown("HUD/Pick0"));

    ASSERT_TRUE(match.Kill(armed.Bob, &armed.Alice));
    armed.Place(armed.Alice, match.PositionOn(match.Server, armed.Bob) + Vec3(0.5f, 0, 0), 0, false);
    alice.Client.RunFrames(2);
    ASSERT_TRUE(ui.IsShown("HUD/Pick0"));
    EXPECT_FALSE(ui.IsShown("HUD/Pick1"));
    EXPECT_FALSE(ui.IsShown("HUD/Pick0/Empty"));
    EXPECT_THAT(ui.TextOf("HUD/Pick0/Name"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());

    // The cursor is freed to tap it.
    ui.Press(KeyCode::K);
    ASSERT_TRUE(ui.Tap("HUD/Pick0"));
    EXPECT_TRUE(
        match.World.RunUntil([&] { return serverState(armed.Alice).SecondaryWeapon.ItemId.Get() == SandPistolSkin; }));
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST(HudLabelsTest, TheWidgetsOverThePlayersFollowNameHealthSideAndTheViewersLife) {
    MatchFixture match;
    match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
    MatchPlayer& alice = match.JoinClient(0);
    match.BeforeTeamChoice = nullptr;
    MatchPlayer& bob = match.JoinClient(1);
    MatchPlayer& bot = match.AddBot(1);
    match.SetRoundMode(RoundMode::Battle);
    match.World.RunSeconds(0.5);
    TestEngine& client = *alice.Peer;
    const auto viewOf = [&](const MatchPlayer& player) {
        net::Entity& entity = MatchFixture::EntityOn(client, player.Id);
        return entity.GetComponent<Widget3dSpawner>()->Widget()->Object().GetComponent<PlayerHealthbarView>();
    };
    const Handle<PlayerHealthbarView> bobsView = viewOf(bob);
    ASSERT_TRUE(bobsView);
    EXPECT_EQ(bobsView->Object().Parent()->Tag(), "HudLabels");
    EXPECT_EQ(MatchFixture::EntityOn(client, bob.Id).Object().Name(),
              "PLAYER_" + MatchFixture::StateOn(client, bob.Id).NickName.Get());
    EXPECT_THAT(MatchFixture::EntityOn(client, bot.Id).Object().Name(), testing::StartsWith("BOT_"));

    // Alive, Alice sees markers: red over the enemy, green over herself.
    EXPECT_TRUE(bobsView->_triangle->IsEnabled());
    EXPECT_FALSE(bobsView->_foreground->IsEnabled());
    EXPECT_EQ(bobsView->_triangle->Tint, Theme::Danger);
    EXPECT_EQ(viewOf(alice)->_triangle->Tint, Theme::Good);

    // Dead, she sees the bars.
    On(match.Server);
    bool killed = false;
    PlayerAccessPoint::Of(MatchFixture::EntityOn(match.Server, bob.Id))
        ->PlayerDamageController->ApplyDamage(30, killed, nullptr, 1, false);
    PlayerAccessPoint::Of(MatchFixture::EntityOn(match.Server, alice.Id))
        ->PlayerDamageController->ApplyDamage(255, killed, nullptr, 1, false);
    ASSERT_TRUE(killed);
    match.World.RunSeconds(0.5);
    client.MakeCurrent();
    EXPECT_FALSE(bobsView->_triangle->IsEnabled());
    EXPECT_TRUE(bobsView->_foreground->IsEnabled());
    EXPECT_FLOAT_EQ(bobsView->_foreground->FillAmount, 0.7f);
    EXPECT_FALSE(viewOf(alice)->_foreground->IsEnabled()) << "no bar at no health";

    PlayerHealthbarView::Visible() = false;
    client.RunFrames();
    EXPECT_FALSE(bobsView->group->IsActiveSelf());
    PlayerHealthbarView::Visible() = true;
    client.RunFrames();
    EXPECT_TRUE(bobsView->group->IsActiveSelf());
}

/// Alice joins the first team on a client with the HUD's screens and the camera stack that the game's start-up makes
/// before anyone spawns.
MatchPlayer& JoinWithCameraStack(MatchFixture& match) {
    match.BeforeTeamChoice = [](TestEngine&) {
        HudOnClient::AddScreens();
        ContainerExtensions::RegisterEngineSingleton<CameraStack>(ContainerHolder::Container());
    };
    MatchPlayer& alice = match.JoinClient(0);
    match.BeforeTeamChoice = nullptr;
    return alice;
}

TEST(HudLabelsTest, AnEnemysMarkerShowsOnlyWhileHeIsSeenATeamMatesAlways) {
    MatchFixture match;
    MatchPlayer& alice = JoinWithCameraStack(match);
    MatchPlayer& mate = match.AddBot(0);
    MatchPlayer& enemy = match.AddBot(1);
    match.SetRoundMode(RoundMode::Battle);
    match.World.RunSeconds(0.5);
    TestEngine& client = *alice.Peer;
    client.MakeCurrent();
    const auto markerOf = [&](const MatchPlayer& player) {
        net::Entity& entity = MatchFixture::EntityOn(client, player.Id);
        return entity.GetComponent<Widget3dSpawner>()->Widget()->Object().GetComponent<EnemyAlignToWorldObject>();
    };
    const auto testerOf = [&](const MatchPlayer& player) {
        return PlayerAccessPoint::Of(MatchFixture::EntityOn(client, player.Id))->PlayerVisibilityTester;
    };
    const Handle<EnemyAlignToWorldObject> enemys = markerOf(enemy);
    const Handle<EnemyAlignToWorldObject> mates = markerOf(mate);
    ASSERT_TRUE(enemys && mates && enemys->Group && mates->Group);
    // The game's start-up has not run here.
    InitableComponent::Initialize(enemys->Object(), false);
    InitableComponent::Initialize(mates->Object(), false);
    EXPECT_EQ(enemys->Tester(), testerOf(enemy));
    EXPECT_TRUE(mates->Teammate);
    EXPECT_FALSE(enemys->Teammate);
    EXPECT_EQ(enemys->Group->Alpha, 0) << "not seen while no camera renders";

    // A camera 3 m in front of the enemy sees him; turned away, it still sees him, but his marker is off the screen.
    const Vec3 chest = MatchFixture::EntityOn(client, enemy.Id).Object().Position() + Vec3(0, 1.5f, 0);
    Camera& camera = Spawn<Camera>();
    ContainerHolder::Container().Resolve<CameraStack>()->Push(camera);
    const auto look = [&](Vec3 from, Vec3 at) {
        camera.Object().SetPosition(from);
        camera.Object().SetRotation(LookRotation(at - from, Axis::Up));
        client.RunFrames(2);
    };
    const Vec3 front = chest + Vec3(3, 0, 0);
    look(front, chest);
    EXPECT_TRUE(testerOf(enemy)->Visible);
    EXPECT_EQ(enemys->Group->Alpha, 1);
    EXPECT_EQ(mates->Group->Alpha, 1);
    look(front, front + Vec3(1, 0, 0));
    EXPECT_TRUE(testerOf(enemy)->Visible);
    EXPECT_EQ(enemys->Group->Alpha, 0);

    // Dead, he is never seen; the team-mate's marker stays.
    look(front, chest);
    for (const MatchPlayer* player : {&mate, &enemy}) {
        match.Kill(*player);
    }
    match.World.RunSeconds(0.5);
    client.MakeCurrent();
    EXPECT_FALSE(testerOf(enemy)->Visible);
    EXPECT_EQ(enemys->Group->Alpha, 0);
    EXPECT_EQ(mates->Group->Alpha, 1);
}

// Names, and bars while the viewer is dead, over each other read as neither: the farther player's tag gives way,
// and one that gives way covers nobody.
TEST(HudLabelsTest, OfTwoTagsOverEachOtherTheFartherPlayersGivesWay) {
    MatchFixture match;
    MatchPlayer& alice = JoinWithCameraStack(match);
    const MatchPlayer& near = match.AddBot(0);
    const MatchPlayer& mid = match.AddBot(0);
    const MatchPlayer& far = match.AddBot(0);
    match.SetRoundMode(RoundMode::Battle);
    match.World.RunSeconds(0.5);
    TestEngine& client = *alice.Peer;
    client.MakeCurrent();
    const Vec3 base = MatchFixture::PositionOn(client, alice);
    Camera& camera = Spawn<Camera>();
    ContainerHolder::Container().Resolve<CameraStack>()->Push(camera);
    const auto viewOf = [&](const MatchPlayer& player) {
        return MatchFixture::EntityOn(client, player.Id)
            .GetComponent<Widget3dSpawner>()
            ->Widget()
            ->GetComponent<PlayerHealthbarView>();
    };
    // The game's start-up has not run here.
    for (const MatchPlayer* player : {&near, &mid, &far}) {
        InitableComponent::Initialize(viewOf(*player)->Object(), false);
    }
    const auto place = [&](const MatchPlayer& player, Vec3 at) {
        On(match.Server);
        auto respawn = RespawnSignal::Create();
        respawn.PlayerId = player.Id;
        respawn.RespawnPosition = base + at;
        respawn.Team = 0;
        respawn.Send();
    };
    const auto shown = [&](const MatchPlayer& player) {
        const Handle<PlayerHealthbarView> view = viewOf(player);
        return !view->IsGivingWay() && view->_contentGroup->Alpha == 1;
    };
    // Names of one length, shorter than a bar: while the viewer lives only the names and the small markers show.
    On(match.Server);
    for (const MatchPlayer* player : {&near, &mid, &far}) {
        MatchFixture::StateOn(match.Server, player->Id).NickName = "Ash";
    }
    const struct {
        const char* What;
        float MidX;
        float FarX;
        /// Whether mid and far show, while the viewer lives and once he is dead.
        std::array<bool, 2> Alive;
        std::array<bool, 2> Dead;
    } cases[] = {
        {"side by side", 4, -4, {true, true}, {true, true}},
        {"one just behind another", 0.3f, -4, {false, true}, {false, true}},
        {"bars over each other, names apart", 1.15f, -4, {true, true}, {false, true}},
        {"behind one that gives way", 0.45f, 1.3f, {false, true}, {false, false}},
        {"all in a row", 0.3f, 0.3f, {false, false}, {false, false}},
    };
    for (const bool viewerDead : {false, true}) {
        if (viewerDead) {
            ASSERT_TRUE(match.Kill(alice, nullptr));
            match.World.RunSeconds(0.3);
        }
        for (const auto& [what, midX, farX, alive, dead] : cases) {
            SCOPED_TRACE(testing::Message() << what << (viewerDead ? ", viewer dead" : ""));
            place(near, {0, 0, 10});
            place(mid, {midX, 0, 14});
            place(far, {farX, 0, 18});
            match.World.RunSeconds(0.5);
            client.MakeCurrent();
            camera.Object().SetPose(base + Vec3(0, 1.6f, 0), LookRotation(Axis::Forward, Axis::Up));
            client.RunFrames(4);
            ASSERT_EQ(viewOf(near)->_nickname->Text, "Ash");
            EXPECT_EQ(viewOf(near)->_background->IsEnabled(), viewerDead);
            EXPECT_TRUE(shown(near));
            EXPECT_EQ(shown(mid), (viewerDead ? dead : alive)[0]);
            EXPECT_EQ(shown(far), (viewerDead ? dead : alive)[1]);
        }
    }
}

TEST(HudObjectivesTest, EachObjectiveShowsToWhomItConcernsAtTheEdgeWhileOffScreenAndTheCarrierWhileInSight) {
    using Modes = BombTaskVisibility::Modes;
    MatchFixture match;
    match.BeforeTeamChoice = [](TestEngine&) {
        HudOnClient::AddScreens();
        ContainerExtensions::RegisterEngineSingleton<CameraStack>(ContainerHolder::Container());
    };
    MatchPlayer& alice = match.JoinClient(0);
    MatchPlayer& bob = match.JoinClient(1);
    match.BeforeTeamChoice = nullptr;
    MatchPlayer& mate = match.AddBot(0);
    match.SetRoundMode(RoundMode::Battle);
    match.World.RunSeconds(0.5);
    const HudOnClient alicesHud(*alice.Peer, alice.Id);
    const HudOnClient bobsHud(*bob.Peer, bob.Id);

    // On each client an eye 4 m from the team-mate looks at him, and beside him lie, in the order of the modes, a
    // site, a planted and a dropped bomb, marked as the map and the round's templates mark them; the fourth icon is
    // the one that the player template gives the team-mate.
    using Icons = std::vector<Handle<TaskIconSpawner>>;
    std::vector<Camera*> eyes;
    const auto place = [&](const MatchPlayer& viewer) {
        viewer.Peer->MakeCurrent();
        const Vec3 feet = MatchFixture::EntityOn(*viewer.Peer, mate.Id).Object().Position();
        Camera& eye = Spawn<Camera>();
        eye.Object().SetPosition(feet + Vec3(4, 2, 0));
        eye.Object().SetRotation(LookRotation(Vec3(-1, 0, 0), Axis::Up));
        ContainerHolder::Container().Resolve<CameraStack>()->Push(eye);
        eyes.push_back(&eye);
        Icons icons;
        for (const Modes mode : {Modes::PlantingSite, Modes::DefuseAlert, Modes::BombPick}) {
            Instantiate([&](SceneObject& root) {
                root.SetPosition(feet + Vec3(0, 0, 1));
                AddBombTaskIcon(root, mode, "A");
                icons.emplace_back(root.GetComponent<TaskIconSpawner>());
            });
        }
        icons.emplace_back(MatchFixture::EntityOn(*viewer.Peer, mate.Id).GetComponent<TaskIconSpawner>());
        return icons;
    };
    const Icons alices = place(alice);
    const Icons bobs = place(bob);
    using Shown = std::array<bool, 4>;
    const auto shown = [&](const MatchPlayer& viewer, const Icons& icons) {
        viewer.Peer->MakeCurrent();
        viewer.Peer->RunFrames(2);
        Shown result{};
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const Handle<BombTaskVisibility> task = icons[i]->Widget()->Object().GetComponent<BombTaskVisibility>();
            EXPECT_EQ(static_cast<std::size_t>(task->mode), i);
            result[i] = task->iconObject->IsActiveSelf();
        }
        return result;
    };
    const auto carries = [&](const MatchPlayer& player, bool bomb) {
        MatchFixture::StateOn(match.Server, player.Id).HasBomb = bomb;
        match.World.RunSeconds(0.3);
    };
    EXPECT_EQ(shown(alice, alices), (Shown{false, false, true, false})) << "an attacker without it seeks the bomb";
    EXPECT_EQ(shown(bob, bobs), (Shown{}));
    // Turned away, the eye has the dropped bomb behind it on its left: the bomb's icon keeps to the border, on the left
    // side of the screen, and points there.
    alice.Peer->MakeCurrent();
    const AlignToWorldObject& dropped = *alices[2]->Widget();
    InitableComponent::Initialize(dropped.Object(), false); // the game's start-up has not run here
    const auto atEdge = [&] { return dropped.Arrow && dropped.Arrow->IsActiveSelf(); };
    EXPECT_FALSE(atEdge());
    eyes[0]->Object().SetRotation(LookRotation(Vec3(1, 0, 0), Axis::Up));
    EXPECT_EQ(shown(alice, alices), (Shown{false, false, true, false})) << "behind the eye";
    EXPECT_TRUE(atEdge());
    const Vec2 canvas = RectTransform::Find(&dropped.Object().Root())->Size();
    // At the border, or held off it only as far as a control or a panel of the HUD that would hide it.
    const auto atBorder = [&] {
        const Vec2 at(dropped.Object().LocalPosition());
        if (std::abs(std::min({at.x, at.y, canvas.x - at.x, canvas.y - at.y}) - dropped.EdgeBuffer) < 1) {
            return true;
        }
        const Vec2 middle(dropped.Object().Position());
        const float reach = (dropped.HeldExtent + 1) * static_cast<float>(Screen::Height()) / canvas.y;
        return std::ranges::any_of(ScreenObstacle::Shown(), [&](const Rect& obstacle) {
            return !obstacle.Intersection({middle - reach, middle + reach}).IsEmpty();
        });
    };
    const Vec2 at(dropped.Object().LocalPosition());
    EXPECT_TRUE(atBorder()) << "at the edge";
    EXPECT_LT(at.x, canvas.x / 2) << "on the left";
    // Seen from the eye the bomb lies along (-4, 1) in the ground plan and 2 m down. Whichever way the eye turns, the
    // icon keeps to the border on the bomb's side and its caret, ahead of the disc, points that way: right of the
    // eye is (f.z, -f.x) for a facing f.
    {
        struct Case {
            const char* Name;
            Vec3 Facing;
            int Side; // -1 left, 1 right, 0 neither
        };
        const SceneObject& caret = *dropped.Arrow->FindChild("Caret");
        for (const Case& c : {Case{"behind left", {1, 0, 0}, -1}, Case{"behind right", {1, 0, -0.5f}, 1},
                              Case{"ahead left", {-1, 0, 3}, -1}, Case{"ahead right", {-1, 0, -1}, 1},
                              Case{"straight behind", {4, 0, -1}, 0}}) {
            alice.Peer->MakeCurrent();
            eyes[0]->Object().SetRotation(LookRotation(Normalized(c.Facing), Axis::Up));
            EXPECT_EQ(shown(alice, alices), (Shown{false, false, true, false})) << c.Name;
            ASSERT_TRUE(atEdge()) << c.Name;
            const Vec2 edge(dropped.Object().LocalPosition());
            const Vec2 points = Vec2(caret.Position() - dropped.Object().Position());
            EXPECT_TRUE(atBorder()) << c.Name;
            if (c.Side == 0) {
                EXPECT_NEAR(edge.x, canvas.x / 2, 1) << c.Name << ": below the middle";
                EXPECT_LT(edge.y, canvas.y / 2) << c.Name;
                EXPECT_LT(points.y, 0) << c.Name << ": the caret points down";
                EXPECT_NEAR(points.x, 0, 1) << c.Name;
            } else {
                EXPECT_EQ(edge.x > canvas.x / 2 ? 1 : -1, c.Side) << c.Name << ": the icon's side";
                EXPECT_EQ(points.x > 0 ? 1 : -1, c.Side) << c.Name << ": the caret's side";
            }
        }
    }
    alice.Peer->MakeCurrent();
    eyes[0]->Object().SetRotation(LookRotation(Vec3(-1, 0, 0), Axis::Up));
    EXPECT_EQ(shown(alice, alices), (Shown{false, false, true, false}));
    EXPECT_FALSE(atEdge()) << "over the bomb again";

    // Alice sees the icon over the carrier until a wall stands between them.
    carries(mate, true);
    EXPECT_EQ(shown(alice, alices), (Shown{false, false, true, true}));
    alice.Peer->MakeCurrent();
    Instantiate([&](SceneObject& wall) {
        wall.SetPosition(MatchFixture::EntityOn(*alice.Peer, mate.Id).Object().Position() + Vec3(2, 2, 0));
        wall.Add<BoxCollider>(Vec3(0.5f, 1, 1));
    });
    EXPECT_EQ(shown(alice, alices), (Shown{false, false, true, false}));

    carries(mate, false);
    carries(alice, true);
    EXPECT_EQ(shown(alice, alices), (Shown{true, false, false, false})) << "the carrier seeks a site";
    alice.Peer->MakeCurrent();
    alicesHud.Screens->Show<WeaponShopScreen>();
    EXPECT_EQ(shown(alice, alices), (Shown{})) << "nothing shows through the buy menu";
    alicesHud.Screens->Show<HUD>();
    match.SetRoundMode(RoundMode::BombPlanted);
    match.World.RunSeconds(0.3);
    EXPECT_EQ(shown(alice, alices), (Shown{}));
    EXPECT_EQ(shown(bob, bobs), (Shown{false, true, false, false})) << "a defender seeks the planted bomb";
}
TEST_F(HudInMatchTest, AKeyTapOrAClickOnTheSwitchButtonSwitchesThoughNoTickFallsWithinIt) {
    MatchFixture::StateOn(_match.Server, _armed.Alice.Id).Money = 16000;
    _alice.Client.MakeCurrent();
    auto buy = BuyWeapon::Create();
    buy.PlayerNetworkId = _armed.Alice.Id;
    buy.WeaponId = WeaponDefHelper::GetWeaponIdNum("weapon_linnet");
    buy.ItemId = -1;
    buy.Send();
    _match.World.RunSeconds(2);
    ASSERT_TRUE(_ui.IsShown("HUD/Switch"));
    // At 144 frames a second most frames see no network tick: a key or a button held for one frame falls between
    // two commands unless the next one carries it.
    _alice.Client.FrameSeconds = 1.0 / 144;
    const auto index = [&] { return MatchFixture::StateOn(_match.Server, _armed.Alice.Id).WeaponIndex.Get(); };
    for (int press = 0; press < 10; ++press) {
        const int before = index();
        if (press < 5) {
            _ui.Press(KeyCode::Q);
        } else {
            // K frees the cursor; a captured one aims and fires.
            _alice.Client.MakeCurrent();
            if (Input::IsCursorLocked()) {
                _ui.Press(KeyCode::K);
            }
            ASSERT_TRUE(_ui.Tap("HUD/Switch"));
        }
        // Past the equip of either weapon, then on at another phase of the ticks.
        _match.World.RunSeconds(1);
        EXPECT_NE(index(), before) << "press " << press;
        ShiftPhase(press);
    }
    _armed.ExpectAliceAgreesEverywhere();
}

// The same holds for every press that does one thing: a jump, a reload and a shot.
TEST_F(HudInMatchTest, AJumpAReloadOrAShotTappedBetweenTwoTicksIsNotLost) {
    _alice.Client.FrameSeconds = 1.0 / 144;
    const auto ground = [&] { return Position().y; };
    for (int press = 0; press < 8; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        const float floor = ground();
        _ui.Press(KeyCode::Space);
        EXPECT_TRUE(_match.World.RunUntil([&] { return ground() > floor + 0.2f; }, 0.6)) << "no jump";
        _match.World.RunSeconds(1);

        const int clip = Clip();
        _ui.Press(KeyCode::MouseLeft);
        _match.World.RunSeconds(0.6);
        EXPECT_EQ(Clip(), clip - 1) << "no shot";

        _ui.Press(KeyCode::R);
        _match.World.RunSeconds(3);
        EXPECT_EQ(Clip(), clip) << "no reload";
        ShiftPhase(press);
    }
    _armed.ExpectAliceAgreesEverywhere();
}

/// How many of its player's commands this peer executed, and how many of them carried each press that does one
/// thing.
class PressTally final : public net::EntityBehaviourBase {
public:
    enum Press : std::uint8_t { Switch, Jump, Reload };
    int Commands = 0;
    std::array<int, 3> Carried{};

    /// The player template, with a tally, in the current engine.
    static void AddToPlayers() {
        const Template player = Resources::FindTemplate(NetTemplates::TutorialPlayer.Path);
        Resources::AddTemplate(std::string(NetTemplates::TutorialPlayer.Path), [player](SceneObject& root) {
            player(root);
            root.Add<PressTally>();
        });
    }

private:
    void ExecuteCommand(net::Command& command, bool resetState) override {
        if (resetState || !command.IsFirstExecution) {
            return;
        }
        const TutorialPlayerCommandInput& input = command.As<TutorialPlayerCommand>().Input;
        ++Commands;
        Carried[Switch] += input.SwitchWeapon ? 1 : 0;
        Carried[Jump] += input.Jump ? 1 : 0;
        Carried[Reload] += input.Reload ? 1 : 0;
    }
};

// At 12 frames a second a frame spans two or three network ticks, at 144 most frames span none. Whatever the rate, a
// key held for one frame reaches the server as one command, and one held for half a second as the commands of that
// half second.
TEST(HudPressTest, AKeyTappedIsOneCommandAndAKeyHeldIsHeldAtAnyFrameRate) {
    MatchFixture match;
    On(match.Server);
    PressTally::AddToPlayers();
    match.BeforeTeamChoice = [](TestEngine&) { PressTally::AddToPlayers(); };
    MatchPlayer& alice = match.JoinClient(0);
    match.SetRoundMode(RoundMode::Battle);
    const HudOnClient hud(*alice.Peer, alice.Id);
    UiDriver ui(*alice.Peer);
    // A rifle, so that Q has a weapon to switch to.
    MatchFixture::StateOn(match.Server, alice.Id).Money = 16000;
    alice.Peer->MakeCurrent();
    auto buy = BuyWeapon::Create();
    buy.PlayerNetworkId = alice.Id;
    buy.WeaponId = WeaponDefHelper::GetWeaponIdNum("weapon_linnet");
    buy.ItemId = -1;
    buy.Send();
    match.World.RunSeconds(2);
    ASSERT_TRUE(ui.IsShown("HUD/Switch"));
    const Handle<PressTally> sent = MatchFixture::EntityOn(*alice.Peer, alice.Id).GetComponent<PressTally>();
    const Handle<PressTally> received = MatchFixture::EntityOn(match.Server, alice.Id).GetComponent<PressTally>();
    ASSERT_TRUE(sent && received);
    // The server runs about one command a tick, so those of a slow client's frame wait there a while.
    const auto allReceived = [&] {
        const int commands = sent->Commands;
        EXPECT_TRUE(match.World.RunUntil([&] { return received->Commands >= commands; }));
    };
    // Keys go in while the whole match runs: a client that ran frames alone would run ahead of the server, and its
    // commands would pile up there.
    const auto send = [&](std::initializer_list<InputEvent> events) {
        alice.Peer->MakeCurrent();
        for (const InputEvent& event : events) {
            Input::Post(event);
        }
        EXPECT_TRUE(match.World.RunUntil([&] {
            alice.Peer->MakeCurrent();
            return !Input::HasPendingEvents();
        }));
    };

    struct Case {
        const char* Name;
        KeyCode Key;
        PressTally::Press Press;
    };
    constexpr double HeldSeconds = 0.5;
    const int heldTicks = static_cast<int>(std::lround(HeldSeconds * net::Network::Current().FramesPerSecond()));
    for (const int fps : {12, 30, 60, 144}) {
        hud.Client.FrameSeconds = 1.0 / fps;
        for (const Case& c :
             {Case{"Q", KeyCode::Q, PressTally::Switch}, Case{"Space", KeyCode::Space, PressTally::Jump},
              Case{"R", KeyCode::R, PressTally::Reload}}) {
            SCOPED_TRACE(fmt::format("{} at {} frames a second", c.Name, fps));
            const auto carried = [&] { return received->Carried[c.Press]; };
            // At three phases of the frames against the ticks.
            for (int tap = 0; tap < 3; ++tap) {
                allReceived();
                const int before = carried();
                send({KeyInput{c.Key, true}, KeyInput{c.Key, false}});
                match.World.RunSeconds(0.2 + tap * match.World.StepSeconds);
                allReceived();
                EXPECT_EQ(carried() - before, 1) << "tap " << tap;
            }
            // The ticks of the frame that first sees a key down may pass before the next frame tells a hold from a
            // tap.
            allReceived();
            const int before = carried();
            send({KeyInput{c.Key, true}});
            match.World.RunSeconds(HeldSeconds);
            send({KeyInput{c.Key, false}});
            allReceived();
            EXPECT_NEAR(carried() - before, heldTicks, 3) << "held";
        }
    }
}

} // namespace
} // namespace kovar
