#include "engine/net/entity.h"
#include "engine/render/camera.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/view/aim_helper_preset.h"
#include "match/gameplay/view/player_aim_helper.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/gameplay/view/player_visibility_tester.h"
#include "match/net/player_state.h"
#include "social/analytics/analytics_utils.h"
#include "support/armed_match.h"
#include "support/hud_on_client.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kovar {
namespace {

TEST(AimHelperPresetContainerTest, ALaterPresetOfAnIdReplacesAnEarlierOne) {
    AimHelperPresetContainer container;
    container.Presets = {{.Id = "a", .Kp = 1}, {.Id = "b", .Kp = 2}, {.Id = "a", .Kp = 3}};
    container.OnAfterDeserialize();
    ASSERT_NE(container.Find("a"), nullptr);
    EXPECT_EQ(container.Find("a")->Kp, 3);
    EXPECT_EQ(container.Find("b")->Kp, 2);
    EXPECT_EQ(container.Find("c"), nullptr);
}

/// Alice with her HUD, Bob a few degrees off her line of sight.
class PlayerAimHelperTest : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 30;

    PlayerAimHelperTest() {
        // The match has no cameras: Alice sees Bob as her camera would.
        _alice.Client.MakeCurrent();
        PlayerAccessPoint::Of(MatchFixture::EntityOn(_alice.Client, _armed.Bob.Id))->PlayerVisibilityTester->Visible =
            true;
        _armed.Place(_armed.Alice, {0, 0, 0}, 8, false);
        _alice.Client.MakeCurrent();
        net::Entity& entity = MatchFixture::EntityOn(_alice.Client, _armed.Alice.Id);
        _helper = entity.GetComponent<PlayerAimHelper>();
        _vertical = entity.GetComponent<PlayerAimHelperVertical>();
    }

    ArmedMatch _armed;
    HudOnClient _alice{*_armed.Alice.Peer, _armed.Alice.Id};
    Handle<PlayerAimHelper> _helper;
    Handle<PlayerAimHelperVertical> _vertical;
};

TEST_F(PlayerAimHelperTest, NearAnEnemyTheOwnAimIsScaledAndALimitedPullTowardHimIsAdded) {
    ASSERT_TRUE(_helper && _vertical);
    EXPECT_TRUE(_helper->_active);
    const PlayerAutoVerticalAim& autoAim = *_helper->playerAutoVerticalAim;
    const float offset = autoAim.YawAngleOffset;
    ASSERT_GT(std::abs(offset), 4);
    ASSERT_LT(std::abs(offset), 12);
    const AimHelperPreset* preset = _helper->preset();
    ASSERT_NE(preset, nullptr);
    const float t = std::abs(offset) / autoAim.AimingAssistAngle();
    const float limit = preset->assistSpeedCurve.Evaluate(t) * preset->assistSpeedCurveCoeff * Dt;
    const float toward = preset->sensitivityCurveToTarget.Evaluate(t);
    const float away = preset->sensitivityCurveFromTarget.Evaluate(t);
    // The default preset is gentle: it slows the own aim near the enemy, never stops it, and pulls slowly.
    EXPECT_GT(toward, 0.5f);
    EXPECT_LT(toward, 1);
    EXPECT_GT(away, 0.5f);
    EXPECT_LT(limit, 0.5f);
    EXPECT_GT(limit, 0);

    const float side = offset > 0 ? 1.0f : -1.0f;
    HUDData& data = *_alice.Data;
    struct Case {
        float Input;
        float Expected;
    };
    // The controller's pull saturates at the limit, so each frame adds exactly that toward Bob.
    for (const Case& c : {Case{0, side * limit}, Case{side * 3, side * (limit + 3 * toward)},
                          Case{-side * 3, side * (limit - 3 * away)}}) {
        data.Aim = {c.Input, 0.25f};
        _helper->Step(Dt);
        EXPECT_NEAR(data.Aim.x, c.Expected, 1e-4f) << c.Input;
        EXPECT_FLOAT_EQ(data.Aim.y, 0.25f) << c.Input;
    }

    // Run for real: without a touch of the mouse the view creeps toward Bob and not past him.
    _alice.Client.MakeCurrent();
    const float yaw = _alice.Controller->Yaw();
    _armed.Match.World.RunSeconds(0.5);
    _alice.Client.MakeCurrent();
    const float turned = _alice.Controller->Yaw() - yaw;
    EXPECT_GT(std::abs(turned), 0.5f);
    EXPECT_LT(std::abs(autoAim.YawAngleOffset), std::abs(offset));

    // A dead player gets no help.
    MatchFixture::StateOn(_armed.Match.Server, _armed.Alice.Id).Dead = true;
    _armed.Match.World.RunSeconds(0.3);
    _alice.Client.MakeCurrent();
    ASSERT_TRUE(MatchFixture::StateOn(_alice.Client, _armed.Alice.Id).Dead.Get());
    data.Aim = {side, 0};
    _helper->Step(Dt);
    EXPECT_EQ(data.Aim.x, side);
}

TEST_F(PlayerAimHelperTest, WhileTheHudIsHiddenTheAimStaysZeroAndThePlayerDoesNotTurn) {
    ASSERT_TRUE(_helper);
    _alice.Client.MakeCurrent();
    ASSERT_GT(std::abs(_helper->playerAutoVerticalAim->YawAngleOffset), 1);
    _alice.Screens->Hide(_alice.Hud->Object());
    const float yaw = _alice.Controller->Yaw();
    const float pitch = _alice.Controller->Pitch();
    for (int frame = 0; frame < 30; ++frame) {
        _alice.Client.RunFrames();
        _alice.Client.MakeCurrent();
        ASSERT_EQ(_alice.Data->Aim, Vec2()) << frame;
    }
    EXPECT_FLOAT_EQ(_alice.Controller->Yaw(), yaw);
    EXPECT_FLOAT_EQ(_alice.Controller->Pitch(), pitch);
}

/// Signed degrees from the player's view to `player` about the vertical axis, positive to the right.
float BearingOf(const PlayerRegistry& player, Vec3 from, float yaw) {
    const Vec3 facing = AngleAxis(yaw, Axis::Up) * Axis::Forward;
    const Vec3 way = player.Object().Position() - from;
    return std::atan2(facing.z * way.x - facing.x * way.z, facing.x * way.x + facing.z * way.z) * RadToDeg;
}

/// Bearings of the enemies that the camera sees within `cone` degrees of the view.
std::vector<float> SeenEnemyBearings(const PlayerStaticAccess& local, float yaw, float cone) {
    std::vector<float> bearings;
    const Vec3 from = local.Object().Position();
    for (PlayerRegistry* player : PlayerRegistry::Instances()) {
        const Handle<PlayerAccessPoint> access = player->GetComponent<PlayerAccessPoint>();
        if (&player->Object().Root() == &local.Object().Root() ||
            player->State().Team.Get() == local.State().Team.Get() || !access || !access->PlayerVisibilityTester ||
            !access->PlayerVisibilityTester->Visible) {
            continue;
        }
        if (const float bearing = BearingOf(*player, from, yaw); std::abs(bearing) <= cone) {
            bearings.push_back(bearing);
        }
    }
    return bearings;
}

// What a player saw as the view turning by itself: here he walks a whole battle among moving bots, heading somewhere
// new every few seconds, and never touches the mouse.
TEST(PlayerAimHelperInMatchTest, WalkingWithoutTheMouseTheViewTurnsOnlyTowardASeenEnemyAndSlowly) {
    AnalyticsUtils::WantShowRateUs = false;
    TestApplication game({.Config = R"({"NobodyCanDie": true, "MapList": ["de_station"]})"});
    UiDriver ui(game);
    ASSERT_TRUE(game.RunStartup());
    ASSERT_TRUE(ui.LocalMatchToShootingMode("Attackers"));
    ASSERT_TRUE(ui.Tap("ShootingModeSelectionPopup/Auto/Choose"));
    ASSERT_TRUE(ui.WaitFor("HUD/Reload"));
    // The battle goes on after a bot has planted the bomb.
    const auto battle = [&game] {
        const auto controller = game.Resolve<GameModeBombDefuseController>();
        return controller &&
               (controller->CurrentMode() == RoundMode::Battle || controller->CurrentMode() == RoundMode::BombPlanted);
    };
    ASSERT_TRUE(game.RunUntil(battle, 20));

    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    PlayerInputController& controller = *local->GetEntity().GetComponent<PlayerInputController>();
    const PlayerAimHelper& helper = *local->GetEntity().GetComponent<PlayerAimHelper>();
    const AimHelperPreset* preset = helper.preset();
    ASSERT_NE(preset, nullptr);
    const float cone = helper.playerAutoVerticalAim->AimingAssistAngle();
    float peak = 0;
    for (const Curve::Key& key : preset->assistSpeedCurve.Keys()) {
        peak = std::max(peak, key.Value);
    }
    // A slow desktop's frame. The HUD's aim turns the view one degree a unit.
    game.FrameSeconds = 0.04;
    const float mostPerFrame = peak * preset->assistSpeedCurveCoeff * static_cast<float>(game.FrameSeconds) + 1e-4f;

    ui.KeyDown(KeyCode::W);
    int assisted = 0;
    for (int frame = 0; frame < 90 * 25 && battle(); ++frame) {
        if (frame % 125 == 0) {
            controller.SetYaw(static_cast<float>(frame * 7 % 360));
        }
        const float yaw = controller.Yaw();
        const std::vector<float> before = SeenEnemyBearings(*local, yaw, cone);
        game.RunFrames();
        game.MakeCurrent();
        const float turn = std::remainder(controller.Yaw() - yaw, 360.0f);
        if (std::abs(turn) < 1e-5f) {
            continue;
        }
        ++assisted;
        ASSERT_LE(std::abs(turn), mostPerFrame) << frame;
        std::vector<float> seen = SeenEnemyBearings(*local, controller.Yaw(), cone);
        seen.insert(seen.end(), before.begin(), before.end());
        EXPECT_TRUE(std::ranges::any_of(seen, [turn](float bearing) { return bearing * turn > 0; }))
            << "turned " << turn << " in frame " << frame
            << " with no enemy seen on that side: " << fmt::format("{}", fmt::join(seen, " "))
            << " all: " << fmt::format("{}", fmt::join(SeenEnemyBearings(*local, controller.Yaw(), 180), " "));
    }
    ui.KeyUp(KeyCode::W);
    EXPECT_GT(assisted, 10) << "an enemy came into the cone now and then";
}

} // namespace
} // namespace kovar
