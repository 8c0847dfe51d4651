// Plays into a local match, ends it, and saves the reward screen over its scene at three window shapes, with the
// league-points offer, the video card and the scoreboard copy.
//
//     reward_look FOLDER
//
// Under an X server (SDL_VIDEODRIVER=x11) or off screen, it writes FOLDER/reward_*.png and prints the text faults
// that it finds.

#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/render/screen.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "support/free_port.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/match/reward_screen.h"

#include <cstdio>
#include <string>

using namespace kovar;

namespace {

int faults = 0;

void Shoot(UiDriver& ui, const std::filesystem::path& folder, const std::string& name) {
    ui.Screenshot(folder / ("reward_" + name + ".png"));
    for (const std::string& fault : ui.TextFaults({"Kovar"})) {
        // The names over the players stay with the match, out of this camera's sight.
        if (fault.find("/HUDLabels/") != std::string::npos) {
            continue;
        }
        std::printf("%s: %s\n", name.c_str(), fault.c_str());
        ++faults;
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    TestApplication game({.Config = R"({"BotsDontMove": true, "NobodyCanDie": true})", .Windowed = true});
    if (!game.RunStartup()) {
        return 1;
    }
    Screen::SetSize(1280, 720);
    Screen::SetDrawing(true);
    NetHeadlessUtils::SetServerPort(FreePort());
    UiDriver ui(game);
    const auto step = [](bool done, const char* what) {
        if (!done) {
            std::printf("failed: %s\n", what);
        }
        return done;
    };
    if (!step(ui.AcceptAgreement(), "agreement") ||
        !step(ui.WaitFor("MainMenuScreen/Battle") && ui.Tap("MainMenuScreen/Battle"), "battle") ||
        !step(ui.WaitFor("AdsOfferPopUp/Buttons/Watch"), "battle-cash offer")) {
        return 1;
    }
    game.RunSeconds(2.5);
    Shoot(ui, folder, "menu_offer_1280x720");
    if (!step(ui.Tap("AdsOfferPopUp/Buttons/Watch") && ui.WaitFor("AdVideoCard/Skip"), "video card")) {
        return 1;
    }
    game.RunSeconds(1.2);
    Shoot(ui, folder, "video_card_1280x720");
    Screen::SetSize(900, 1200);
    game.RunSeconds(0.2);
    Shoot(ui, folder, "video_card_900x1200");
    Screen::SetSize(1280, 720);
    if (!step(game.RunInRealTimeUntil([] { return net::Network::Current().IsServer(); }), "server") ||
        !step(
            game.RunInRealTimeUntil([&] { return game.Resolve<GameModeBombDefuseController>().Get() != nullptr; }, 60),
            "round controller")) {
        return 1;
    }
    auto choice = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
    choice.Team = 1;
    choice.Send();
    if (!game.RunUntil(
            [] { return PlayerStaticAccess::LocalPlayer() && PlayerStaticAccess::LocalPlayer()->Exist(); })) {
        std::printf("no local player\n");
        return 1;
    }
    game.RunSeconds(2);
    // A match that the defenders won 5 to 3, with a spread of kills.
    int frags = 9;
    for (PlayerRegistry* player : PlayerRegistry::Instances()) {
        player->State().Frags = frags;
        player->State().Deaths = 12 - frags;
        frags = frags > 2 ? frags - 2 : 1;
    }
    auto& score = game.Resolve<GameModeBombDefuseController>()->GetEntity().State<IGameModeBombDefuse>();
    score.RizuruvTerroristScore = 5;
    score.TerroristScore = 3;
    score.Winner = 1;
    // The end of the match: the director shows the rewards two seconds later.
    score.Mode = static_cast<int>(RoundMode::Results);
    const Handle<Gui> gui = game.Resolve<Gui>().Get();
    if (!step(game.RunUntil([&] { return static_cast<bool>(gui->Get<RewardScreen>()); }, 3), "rewards")) {
        return 1;
    }
    game.RunSeconds(4.5);
    Shoot(ui, folder, "offer_1280x720");
    ui.Press(KeyCode::Escape);
    game.RunSeconds(5);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {900, 1200}}) {
        Screen::SetSize(width, height);
        game.RunSeconds(0.5);
        Shoot(ui, folder, std::to_string(width) + "x" + std::to_string(height));
    }
    Screen::SetSize(1280, 720);
    if (ui.Tap("RewardScreen/Foot/Buttons/ShowStats")) {
        game.RunSeconds(0.5);
        Shoot(ui, folder, "stats_1280x720");
        (void)ui.Tap("RewardScreen/Foot/Buttons/HideStats");
    }
    std::printf("%d text faults\n", faults);
    return faults == 0 ? 0 : 1;
}
