// Puts a player on the range with the HUD in a real window, and saves it at three window shapes.
//
//     hud_look FOLDER [touch]
//
// Under an X server (SDL_VIDEODRIVER=x11), it writes FOLDER/hud_desktop_WIDTHxHEIGHT.png, or hud_touch_... with the
// touch controls, and prints the text faults that it finds.

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "engine/window/window.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/injection/initable_component.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/net/global_events.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/ui_driver.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/match/hud_data.h"
#include "ui/match/player_healthbar.h"

#include <cstdio>
#include <string>

using namespace kovar;

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const bool touch = argc > 2 && std::string(argv[2]) == "touch";
    MatchFixture match;
    MatchPlayer& player = HudOnClient::JoinWindowed(match, 0, touch);
    // The game's start-up makes the camera stack before anyone spawns; each player's visibility test takes it at his
    // start, and without it the enemy's marker never shows.
    player.Peer->MakeCurrent();
    ContainerExtensions::RegisterEngineSingleton<CameraStack>(ContainerHolder::Container());
    MatchPlayer& bot = match.AddBot(1);
    match.SetRoundMode(RoundMode::Battle);
    TestEngine& client = *player.Peer;
    client.MakeCurrent();
    OpenWindow("HUD");
    HudOnClient hud(client, player.Id);
    // An enemy six metres ahead, so that his marker shows, and off the crosshair, so that the automatic fire leaves
    // him standing for every picture.
    const Vec3 ahead = MatchFixture::PositionOn(client, player) + Euler(0, hud.Controller->Yaw(), 0) * Vec3(2.5f, 0, 6);
    On(match.Server);
    auto respawn = RespawnSignal::Create();
    respawn.PlayerId = bot.Id;
    respawn.RespawnPosition = ahead;
    respawn.RespawnRotation = hud.Controller->Yaw() + 180;
    respawn.Team = 1;
    respawn.Send();
    // He carries the bomb: its mark shows under the minimap, and each site's letter over the range.
    MatchFixture::StateOn(match.Server, player.Id).HasBomb = true;
    match.World.RunSeconds(0.5);
    client.MakeCurrent();
    // The player's own camera comes with the character views; until then one stands at his eyes.
    const Vec3 at = MatchFixture::PositionOn(client, player) + Vec3(0, 1.6f, 0);
    Camera* camera = nullptr;
    Instantiate([&](SceneObject& eye) {
        eye.SetPose(at, Euler(4, hud.Controller->Yaw(), 0));
        camera = &eye.Add<Camera>();
    });
    // Every control shown: a scoped rifle in the primary slot and a grenade.
    const auto weapons = ContainerHolder::Container().Resolve<DefList<WeaponDef>>();
    for (const WeaponDef& weapon : *weapons) {
        if (weapon.Id == "weapon_trivet") {
            hud.Data->PrimaryWeapon.Set(&weapon);
            hud.Data->CurrentWeaponId.Set(weapon.Id);
        } else if (weapon.Id == "weapon_he_grenade") {
            hud.Data->Grenade.Set(&weapon);
        }
    }
    // The widgets over the world follow the eye on top of the camera stack, and wait for the game's start-up, which
    // has not run here.
    ContainerHolder::Container().Resolve<CameraStack>()->Push(*camera);
    if (const Handle<HUDLabels> labels = hud.Screens->Get<HUDLabels>()) {
        InitableComponent::Initialize(labels->Object(), true);
    }
    UiDriver ui(client);
    int faults = 0;
    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2560, 1080}}) {
        client.MakeCurrent();
        Screen::SetSize(width, height);
        match.World.RunSeconds(0.5);
        const std::string name =
            std::string(touch ? "hud_touch_" : "hud_desktop_") + std::to_string(width) + "x" + std::to_string(height);
        ui.Screenshot(folder / (name + ".png"));
        for (const std::string& fault : ui.TextFaults()) {
            std::printf("%s: %s\n", name.c_str(), fault.c_str());
            ++faults;
        }
    }
    // Turned to site A, whose letter the bomb carrier sees over it.
    if (const Handle<SceneObject> site = Scenes::FindObject("SiteA")) {
        Screen::SetSize(1280, 720);
        const Quat forward = camera->Object().Rotation();
        camera->Object().SetRotation(LookRotation(site->Position() - camera->Object().Position()));
        match.World.RunSeconds(0.5);
        ui.Screenshot(folder / (std::string(touch ? "hud_touch" : "hud_desktop") + "_site.png"));
        camera->Object().SetRotation(forward);
    }
    // The scope, and the exit box over the HUD.
    if (!touch) {
        Screen::SetSize(1280, 720);
        ui.Press(KeyCode::MouseRight);
        match.World.RunSeconds(0.3);
        ui.Screenshot(folder / "hud_desktop_scope.png");
        ui.Press(KeyCode::MouseRight);
        ui.Press(KeyCode::Escape);
        match.World.RunSeconds(0.5);
        ui.Screenshot(folder / "hud_desktop_exit_box.png");
        for (const std::string& fault : ui.TextFaults()) {
            std::printf("exit box: %s\n", fault.c_str());
            ++faults;
        }
    }
    std::printf("%d text faults\n", faults);
    return faults == 0 ? 0 : 1;
}
