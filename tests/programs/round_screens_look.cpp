// Shows the screens that the bomb mode's director brings, in a real window over the range, and saves each at three
// window shapes: the team choice, the shooting-mode question, the HUD with the director's buttons and a notice, the
// in-match settings and its leave confirmation.
//
//     round_screens_look FOLDER [touch]
//
// Under an X server (SDL_VIDEODRIVER=x11), it writes FOLDER/<screen>_WIDTHxHEIGHT.png and prints the text faults
// that it finds.

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/window/window.h"
#include "foundation/injection/container.h"
#include "foundation/settings/player_settings.h"
#include "match/gameplay/player/player_input_controller.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/shape_shots.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/match/game_mode_bomb_defuse_view.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/notification_label.h"

#include <cstdio>
#include <string>

using namespace kovar;

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const bool touch = argc > 2 && std::string(argv[2]) == "touch";
    MatchFixture match;
    Platform platform;
    platform.IsHeadless = false;
    platform.IsMobile = touch;
    match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
    TestEngine& client = match.Connect(platform);
    client.MakeCurrent();
    OpenWindow("Round screens");
    PlayerSettings::SetShootingSelectionPopUpDisplayed(false);
    for (int i = 0; i < 5; ++i) {
        match.AddBot(i % 2);
    }
    match.SetRoundMode(RoundMode::WarmingUp);
    client.MakeCurrent();
    Gui& gui = *ContainerHolder::Container().Resolve<Gui>();
    if (!match.World.RunUntil([&] { return static_cast<bool>(gui.Get<GameModeBombDefuseView>()); })) {
        std::printf("no director\n");
        return 1;
    }
    client.MakeCurrent();
    Instantiate([&](SceneObject& eye) {
        eye.SetPose(Vec3(0, 1.7f, -4), Euler(4, 0, 0));
        eye.Add<Camera>();
    });
    UiDriver ui(client);
    ShapeShots shots(ui, client, folder, [&](double seconds) { match.World.RunSeconds(seconds); });
    shots.Shoot("team");
    ui.Tap("TeamSelectionScreen/Attackers");
    match.AwaitPlayer(client);
    match.SetRoundMode(RoundMode::Battle);
    match.World.RunSeconds(0.5);
    shots.Shoot("shooting_mode");
    ui.Tap("ShootingModeSelectionPopup/Controlled/Choose");
    client.MakeCurrent();
    const Handle<GameModeBombDefuseView> director = gui.Get<GameModeBombDefuseView>();
    director->notificationLabel->Print("Less than a minute left: plant the bomb", 60);
    shots.Shoot("hud_director");
    director->notificationLabel->Hide();
    client.MakeCurrent();
    ui.Press(KeyCode::M);
    shots.Shoot("settings");
    client.MakeCurrent();
    gui.Get<InGameSettingsScreen>()->OnClickSwitchTeamDisabled();
    ui.Tap("InGameSettingsScreen/Leave");
    shots.Shoot("leave");
    std::printf("%d text faults\n", shots.Faults());
    return shots.Faults() == 0 ? 0 : 1;
}
