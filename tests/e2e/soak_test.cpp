// One client plays match after match on a simulated clock, from the menu's Battle through the rewards and back, with
// bots that fight and a player who looks around, and its heap stays flat. The long run is labelled stress:
// ./test -L stress. A short one runs with the others.

#include "engine/scene/scenes.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "social/analytics/analytics_utils.h"
#include "support/free_port.h"
#include "support/heap_in_use.h"
#include "support/test_application.h"
#include "support/ui_driver.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

namespace kovar {
namespace {

/// Matches that fill the caches, the pools and the profile's first-time records before the heap is held to a level.
constexpr int WarmUpMatches = 3;
/// Growth allowed over the level after the warm-up. What still grows then are the caches of meshes, sprites and glyphs
/// that fill as new weapons, skins and texts come up, some 7 kB a match and slowing; a leak of 60 kB a match breaks it
/// within the twenty.
constexpr std::size_t AllowedGrowth = 1'000'000;

struct MatchFigures {
    std::size_t Heap = 0;
    double SimulatedSeconds = 0;
    double RealSeconds = 0;
};

/// A new player's client, with the shipped configuration but shorter matches: the first side to win two rounds wins.
class Soak {
public:
    Soak() {
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
        EXPECT_TRUE(_game.RunStartup());
        EXPECT_TRUE(_ui.AcceptAgreement());
    }

    ~Soak() {
        _game.Quit(0);
        _game.RunFrames(1);
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
    }

    /// From the menu through one whole match and back to the menu; the figures are taken there.
    MatchFigures PlayOne(int number) {
        const auto realStart = std::chrono::steady_clock::now();
        const double simulatedStart = _game.Clock.Seconds();
        NetHeadlessUtils::SetServerPort(FreePort());
        if (!_ui.BattleToTeamChoice()) {
            return {};
        }
        Logged("BattleStarter: PlayerVictoryCount isn't big enough");
        const bool played =
            _ui.Tap(number % 2 == 0 ? "TeamSelectionScreen/Attackers" : "TeamSelectionScreen/Defenders") &&
            _ui.WaitFor("WeaponShopScreen/Close", 40) && _ui.Tap("WeaponShopScreen/Close") && AnswerShootingMode() &&
            _ui.WaitLookingAround([this] { return _ui.IsShown("RewardScreen/Exit"); }, 900) &&
            _ui.Tap("RewardScreen/Exit") && BackInMenu();
        EXPECT_TRUE(played) << "match " << number;
        if (!played || !CloseWhatTheMenuOffers()) {
            return {};
        }
        LogWatch::Current().ForgetAllButErrors();
        return {.Heap = HeapInUse(),
                .SimulatedSeconds = _game.Clock.Seconds() - simulatedStart,
                .RealSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count()};
    }

private:
    /// The one-time question comes in the first match only.
    bool AnswerShootingMode() {
        constexpr std::string_view choose = "ShootingModeSelectionPopup/Auto/Choose";
        return !_game.RunUntil([&] { return _ui.IsShown(choose); }, 2) || _ui.Tap(choose);
    }

    bool BackInMenu() {
        const bool back = _game.RunInRealTimeUntil([this] { return _ui.IsShown("MainMenuScreen/Battle"); });
        EXPECT_TRUE(back) << "the screen says " << testing::PrintToString(_ui.Texts());
        return back && Scenes::Active().Name() == "main_menu";
    }

    /// What the menu may show on its own within a few seconds of coming back: a video between matches, which ends by
    /// itself and so is skipped as soon as it is seen, and once the question for a rating.
    bool CloseWhatTheMenuOffers() {
        const double end = _game.Clock.Seconds() + 3;
        const auto closeWhenSeen = [&](const std::string& close) {
            return !_game.RunUntil([&] { return _ui.IsShown(close); }, end - _game.Clock.Seconds()) ||
                   (_ui.Tap(close) && _ui.WaitUntilGone(close));
        };
        if (!closeWhenSeen("AdVideoCard/Skip") || !closeWhenSeen("RateUsScreen/Close")) {
            return false;
        }
        _game.RunSeconds(1);
        return _ui.IsReachable("MainMenuScreen/Battle");
    }

    TestApplication _game{{.Config = R"({"MaxTeamScore": 2})"}};
    UiDriver _ui{_game};
};

/// The heap after each match from the warm-up's last on stays within the growth allowed over it.
void PlayInARow(int matches, int warmUp) {
    Soak soak;
    std::vector<MatchFigures> figures;
    for (int number = 1; number <= matches && !testing::Test::HasFatalFailure(); ++number) {
        const MatchFigures match = soak.PlayOne(number);
        if (match.Heap == 0) {
            return;
        }
        figures.push_back(match);
        std::cout << fmt::format("match {}: heap {:.2f} MB, {:.0f} s simulated, {:.1f} s real\n", number,
                                 static_cast<double>(match.Heap) / 1e6, match.SimulatedSeconds, match.RealSeconds);
    }
    ASSERT_EQ(figures.size(), static_cast<std::size_t>(matches));
    const auto heap = [](const MatchFigures& match) { return static_cast<double>(match.Heap) / 1e6; };
    std::cout << fmt::format("heap after a match: first {:.2f} MB, last {:.2f} MB, most {:.2f} MB\n",
                             heap(figures.front()), heap(figures.back()),
                             heap(std::ranges::max(figures, {}, &MatchFigures::Heap)));
    const std::size_t level = figures[warmUp - 1].Heap;
    for (std::size_t match = warmUp; match < figures.size(); ++match) {
        EXPECT_LE(figures[match].Heap, level + AllowedGrowth)
            << "match " << match + 1 << " left " << figures[match].Heap - level << " bytes more than match " << warmUp;
    }
}

TEST(SoakStress, TwentyMatchesInARowKeepTheHeapFlat) {
    PlayInARow(20, WarmUpMatches);
}

TEST(Soak, TwoMatchesInARowKeepTheHeapFlat) {
    PlayInARow(2, 1);
}

} // namespace
} // namespace kovar
