/*
 * Puts the match's screens and the HUD on a client engine, and makes the HUD's data the input of
 * the player's controller. AddScreens fills the current engine's container; the constructor calls
 * it, resolves what it needs from there and shows the HUD. JoinWindowed has AddScreens run
 * earlier, before the client asks for a team, and a HudOnClient made later on that client finds
 * the screens in place.
 */
#include "support/hud_on_client.h"

#include "content/screens/framework_screens.h"
#include "content/screens/hud_screen.h"
#include "content/screens/match_screens.h"
#include "content/screens/reward_screens.h"
#include "content/screens/round_screens.h"
#include "content/screens/spectator_screens.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/localization/localization_data.h"
#include "foundation/localization/localization_def.h"
#include "foundation/settings/player_settings.h"
#include "match/gameplay/player/player_input_controller.h"
#include "support/match_fixture.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"

namespace kovar {

void HudOnClient::AddScreens() {
    // The HUD's class stands for the whole set: if it is registered, the rest is taken to be there
    // too.
    if (ScreenTemplates::FindClass("HUD")) {
        return;
    }
    RegisterFrameworkScreens();
    RegisterHudScreen();
    RegisterRoundScreens();
    RegisterSpectatorScreens();
    RegisterMatchScreens();
    RegisterRewardScreens();
    Container& container = ContainerHolder::Container();
    ContainerExtensions::RegisterEngineSingleton<Gui>(container);
    container.RegisterCustom<IGui>([&container] { return Handle<IGui>(container.Resolve<Gui>()); });
    // The texts, as the start-up reads them.
    auto texts = std::make_shared<std::vector<LocalizationDef>>();
    for (const std::string& file : Assets::List("texts", ".json")) {
        std::ranges::move(FromJson<std::vector<LocalizationDef>>(Assets::Read(file)), std::back_inserter(*texts));
    }
    // The factory holds the shared vector, which keeps the texts alive after this function
    // returns.
    container.RegisterCustom<std::vector<LocalizationDef>>(
        [texts] { return Handle<std::vector<LocalizationDef>>(texts); });
    container.RegisterSingleton<LocalizationData>();
    container.RegisterCustom<ILocalization>(
        [&container] { return Handle<ILocalization>(container.Resolve<LocalizationData>()); });
}

HudOnClient::HudOnClient(TestEngine& client, const net::NetworkId& player) : Client(client) {
    // AddScreens and the container calls below work on the current engine, so this comes first.
    client.MakeCurrent();
    AddScreens();
    Container& container = ContainerHolder::Container();
    PlayerSettings::SetManualShooting(true);
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    Data = container.Resolve<HUDData>();
    Controller = MatchFixture::ControllerOn(client, player);
    const std::shared_ptr<const void> owner = Data.GetLifetime().lock();
    // An aliasing pointer: it points at the HUD data but shares the ownership of `owner`, so no
    // second owner would delete the object.
    Controller->Input = std::shared_ptr<const IInput>(owner, Data.Get());
    Screens = container.Resolve<Gui>();
    Hud = Screens->Show<HUD>();
    client.RunFrames(2);
}

MatchPlayer& HudOnClient::JoinWindowed(MatchFixture& match, int team, bool touch) {
    Platform platform;
    platform.IsHeadless = false;
    platform.IsMobile = touch;
    // The hook stays set on the match, so clients that join later get the screens as well.
    match.BeforeTeamChoice = [](TestEngine&) { AddScreens(); };
    return match.JoinClient(team, false, platform);
}

} // namespace kovar
