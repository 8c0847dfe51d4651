// Plays a death on the range in a real window, and saves the kill feed, the spectator screen and the full-screen
// notice at three window shapes.
//
//     spectator_look FOLDER
//
// Under an X server (SDL_VIDEODRIVER=x11), it writes FOLDER/<what>_WIDTHxHEIGHT.png and prints the text faults that
// it finds.

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/window/window.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/net/global_events.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/shape_shots.h"
#include "support/ui_driver.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/match/hud_status_messages.h"
#include "ui/match/notification_label.h"
#include "ui/match/spectator_screen.h"
#include "ui/match/weapon_shop_screen.h"

#include <cstdio>
#include <string>

using namespace kovar;

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    MatchFixture match;
    Platform platform;
    platform.IsHeadless = false;
    match.BeforeTeamChoice = [](TestEngine&) {
        HudOnClient::AddScreens();
        ContainerExtensions::RegisterEngineSingleton<CameraStack>(ContainerHolder::Container());
    };
    MatchPlayer& player = match.JoinClient(0, false, platform);
    MatchPlayer& mate = match.AddBot(0);
    MatchPlayer& enemy = match.AddBot(1);
    MatchPlayer& other = match.AddBot(1);
    match.SetRoundMode(RoundMode::Battle);
    TestEngine& client = *player.Peer;
    client.MakeCurrent();
    OpenWindow("Spectator");
    HudOnClient hud(client, player.Id);
    const Vec3 start = MatchFixture::PositionOn(client, player);
    const float yaw = hud.Controller->Yaw();
    match.Respawn(enemy, start + Euler(0, yaw, 0) * Vec3(0, 0, 7), yaw + 180, 1);
    match.Respawn(other, start + Euler(0, yaw, 0) * Vec3(3, 0, 12), yaw + 180, 1);
    match.World.RunSeconds(0.5);
    client.MakeCurrent();

    UiDriver ui(client);
    ShapeShots shots(ui, client, folder, [&](double seconds) { match.World.RunSeconds(seconds); });

    // The kill feed: a kill with a critical hit, a death by the bomb, a reward and a refused purchase.
    match.Kill(other, &mate, 1, true);
    match.World.RunSeconds(0.2);
    match.Kill(mate, nullptr, -2, false);
    match.World.RunSeconds(0.2);
    client.MakeCurrent();
    ContainerHolder::Container().Resolve<SignalBus>()->FireSignal(NotEnoughMoneySignal{});
    shots.Shoot("kill_feed", 0.4, 0.1);

    // The local player's death: the killer, then the view of a living player.
    match.Kill(player, &enemy, 1, false);
    match.World.RunSeconds(0.3);
    client.MakeCurrent();
    const Handle<Gui> gui = hud.Screens;
    const Handle<SpectatorScreen> screen = gui->Show<SpectatorScreen>();
    screen->DisplayKillerToObserver(MatchFixture::EntityOn(client, enemy.Id),
                                    MatchFixture::EntityOn(client, player.Id));
    shots.Shoot("spectator_killer", 2, 0.1);
    match.World.RunSeconds(4);
    shots.Shoot("spectator_observer", 0.5, 0.1);

    // The notice of a move to the other team.
    client.MakeCurrent();
    if (const Handle<FullscreenNotificationPopUp> notice =
            gui->Show<FullscreenNotificationPopUp>(GuiScreenType::Overlay)) {
        notice->FadeInOut(false);
    }
    shots.Shoot("team_moved", 1.5, 0.1);

    std::printf("%d text faults\n", shots.Faults());
    return shots.Faults() == 0 ? 0 : 1;
}
