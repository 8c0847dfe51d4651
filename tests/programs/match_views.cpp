// Plays a short fight in a real match, a client against a bot on the server, and takes pictures through the
// client's own player camera: the shoulder view, tracers, the scope, an explosion, the bot's ragdoll, and the camera
// pulled in at a wall.
//
//     match_views FOLDER
//
// Under an X server (SDL_VIDEODRIVER=x11) it draws in a real window.

#include "engine/net/entity.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/window/window.h"
#include "foundation/injection/container.h"
#include "foundation/layers.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/ui_driver.h"
#include "ui/match/hud_data.h"

#include <cmath>
#include <cstdio>

using namespace kovar;

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    MatchFixture match;
    MatchPlayer& player = HudOnClient::JoinWindowed(match, 0);
    MatchPlayer& bot = match.AddBot(1);
    match.SetRoundMode(RoundMode::Battle);
    TestEngine& client = *player.Peer;
    client.MakeCurrent();
    OpenWindow("Match");
    Screen::SetSize(1280, 720);
    HudOnClient hud(client, player.Id);
    UiDriver ui(client);
    const auto shot = [&](const char* name) {
        ui.Screenshot(folder / (std::string(name) + ".png"));
        std::printf("%s\n", name);
    };

    // A scoped rifle in hand, on the server and in the client's prediction alike.
    const int rifle = ContainerHolder::Container().Resolve<DefDict<WeaponDef>>()->Find("weapon_trivet")->IdNumber;
    const int skin = ContainerHolder::Container().Resolve<DefDict<ItemDef>>()->Find("weapon_trivet_standard")->IdNumber;
    for (TestEngine* peer : {&match.Server, &client}) {
        On(*peer);
        PlayerAccessPoint::Of(MatchFixture::EntityOn(*peer, player.Id))->PlayerWeaponKit->SetWeapon(rifle, skin);
    }
    // He pulls the trigger himself.
    On(client);
    auto manual =
        SetPlayerShootingMode::Create(MatchFixture::EntityOn(client, player.Id).Object().GetComponent<net::Entity>());
    manual.AutoShooting = false;
    manual.Send();
    match.World.RunSeconds(1);
    client.MakeCurrent();

    // The bot stands eight metres ahead, facing the player.
    const Vec3 start = MatchFixture::PositionOn(client, player);
    const float yaw = hud.Controller->Yaw();
    match.Respawn(bot, start + Euler(0, yaw, 0) * Vec3(1, 0, 8), yaw + 180, 1);
    match.World.RunSeconds(1.5);
    client.MakeCurrent();
    shot("shoulder");

    // The HUD reads the mouse: the trigger is held for a burst.
    ui.KeyDown(KeyCode::MouseLeft);
    for (int step = 0; step < 8; ++step) {
        match.World.RunSeconds(0.1);
        shot(("tracers" + std::to_string(step)).c_str());
    }
    ui.KeyUp(KeyCode::MouseLeft);

    // Turned on the bot, a shot hits him: the hit marker flashes over the crosshair.
    match.World.RunSeconds(0.5);
    client.MakeCurrent();
    const Vec3 target = MatchFixture::PositionOn(client, bot) - MatchFixture::PositionOn(client, player);
    hud.Controller->SetYaw(std::atan2(target.x, target.z) * RadToDeg);
    ui.Press(KeyCode::MouseLeft);
    match.World.RunSeconds(0.1);
    shot("hit");

    ui.Press(KeyCode::MouseRight);
    match.World.RunSeconds(0.4);
    shot("scope");
    ui.Press(KeyCode::MouseRight);
    match.World.RunSeconds(0.4);

    client.MakeCurrent();
    const Vec3 botAt = MatchFixture::PositionOn(client, bot);
    ShotEffects::Spawn(ShotEffects::Explosion, botAt + Euler(0, yaw, 0) * Vec3(2.5f, 0.3f, 1));
    match.World.RunSeconds(0.25);
    shot("explosion");

    match.Kill(bot, &player);
    match.World.RunSeconds(2.5);
    shot("ragdoll");

    // Backed up against the nearest wall behind him: the camera comes in over the shoulder.
    client.MakeCurrent();
    const Vec3 eye = MatchFixture::PositionOn(client, player) + Vec3(0, 1.7f, 0);
    const auto wall =
        Physics::Raycast({eye, Euler(0, yaw, 0) * Vec3(0, 0, -1)}, 40, LayerMask::All().Without(Layers::Player));
    if (wall) {
        match.Respawn(player, wall->Point + Euler(0, yaw, 0) * Vec3(0, 0, 0.8f) - Vec3(0, 1.7f, 0), yaw, 0);
        match.World.RunSeconds(1);
        shot("wall");
    }
    return 0;
}
