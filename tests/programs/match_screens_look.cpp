// Shows the scoreboard over the HUD and the buy menu's two pages in a real window, and saves them at three window
// shapes.
//
//     match_screens_look FOLDER [touch]
//
// Under an X server (SDL_VIDEODRIVER=x11), it writes FOLDER/<screen>_WIDTHxHEIGHT.png and prints the text faults
// that it finds.

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/window/window.h"
#include "foundation/injection/container.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/shape_shots.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/score_screen.h"
#include "ui/match/weapon_shop_screen.h"

#include <cstdio>
#include <string>

using namespace kovar;

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const bool touch = argc > 2 && std::string(argv[2]) == "touch";
    MatchFixture match;
    MatchPlayer& player = HudOnClient::JoinWindowed(match, 1, touch);
    std::vector<MatchPlayer*> bots;
    for (int i = 0; i < 7; ++i) {
        bots.push_back(&match.AddBot(i % 2));
    }
    match.SetRoundMode(RoundMode::BuyWeapons);
    // A few scores, one death.
    for (std::size_t i = 0; i < bots.size(); ++i) {
        ITutorialPlayerState& state = MatchFixture::StateOn(match.Server, bots[i]->Id);
        state.Frags = static_cast<int>(i * 3 % 7);
        state.Deaths = static_cast<int>(i % 4);
        state.Money = 800 + static_cast<int>(i) * 650;
        state.Dead = i == 2;
    }
    MatchFixture::StateOn(match.Server, player.Id).Money = 3400;
    // He carries the bomb, so that its mark shows beside the menus.
    MatchFixture::StateOn(match.Server, player.Id).HasBomb = true;
    match.World.RunSeconds(0.5);
    TestEngine& client = *player.Peer;
    client.MakeCurrent();
    OpenWindow("Match screens");
    HudOnClient hud(client, player.Id);
    const Vec3 at = MatchFixture::PositionOn(client, player) + Vec3(0, 1.6f, 0);
    Instantiate([&](SceneObject& eye) {
        eye.SetPose(at, Euler(4, hud.Controller->Yaw(), 0));
        eye.Add<Camera>();
    });
    const auto weapons = ContainerHolder::Container().Resolve<DefList<WeaponDef>>();
    for (const WeaponDef& weapon : *weapons) {
        if (weapon.Id == "weapon_p250") {
            hud.Data->SecondaryWeapon.Set(&weapon);
        }
    }
    UiDriver ui(client);
    ShapeShots shots(ui, client, folder, [&](double seconds) { match.World.RunSeconds(seconds); });
    shots.Shoot("hud");
    hud.Screens->Show<ScoreScreen>(GuiScreenType::Overlay);
    shots.Shoot("scoreboard");
    hud.Screens->Close<ScoreScreen>();
    hud.Screens->Show<WeaponShopScreen>();
    shots.Shoot("shop_categories");
    ui.Tap("WeaponShopScreen/ShopRifles");
    shots.Shoot("shop_rifles");
    ui.Tap("WeaponShopScreen/Offer1");
    match.World.RunSeconds(0.5);
    ui.Tap("WeaponShopScreen/ShopPistols");
    shots.Shoot("shop_pistols");
    ui.Tap("WeaponShopScreen/BonusCash");
    shots.Shoot("shop_bonus");
    ui.Press(KeyCode::Escape);
    // The next round: the grenade bought in this one is gone again, and rebuy offers it.
    const Handle<WeaponShopScreen> shop = hud.Screens->Get<WeaponShopScreen>();
    shop->TryBuy(*WeaponDefHelper::GetWeaponDef(std::string_view("weapon_he_grenade")));
    match.SetRoundMode(RoundMode::Battle);
    match.SetRoundMode(RoundMode::BuyWeapons);
    MatchFixture::StateOn(client, player.Id).GrenadeId = 0;
    MatchFixture::StateOn(match.Server, player.Id).GrenadeId = 0;
    match.World.RunSeconds(0.5);
    client.MakeCurrent();
    hud.Screens->Show<HUD>();
    hud.Screens->Show<WeaponShopScreen>();
    shots.Shoot("shop_rebuy");
    std::printf("%d text faults\n", shots.Faults());
    return shots.Faults() == 0 ? 0 : 1;
}
