/*
 * Decides where the player's next match runs and starts it. StartBattle clears the menu's windows
 * and music, then picks the first road that applies: the debug start scene, a local match for a
 * player with few victories, a public server, or a local match on a random map. LocalMaps supplies
 * the ordered list from which both local roads choose.
 */
#include "match/connection/battle_starter.h"

#include "engine/audio/audio.h"
#include "engine/core/console.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/net_init_pro.h"
#include "match/net/net_scenes.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "ui/framework/i_gui.h"
#include "ui/menu/chat_screen.h"
#include "ui/menu/main_menu_screen.h"

#include <algorithm>

namespace kovar {

BattleStarter::BattleStarter()
    : MapList{std::string(NetScenes::AllScenes[2]), std::string(NetScenes::AllScenes[4]),
              std::string(NetScenes::AllScenes[3])} {
    BuildUp();
}

std::vector<std::string> BattleStarter::LocalMaps() const {
    std::vector<std::string> maps = _kovarConfig->MapList;
    // A map missing from MapList gets the rank 3, the list's length, and so sorts last; the stable
    // sort keeps such maps in their configured order. A configuration of scene 3, X, scene 2 has
    // the ranks 2, 3, 0 and comes out as scene 2, scene 3, X.
    const auto rank = [this](const std::string& map) { return std::ranges::find(MapList, map) - MapList.begin(); };
    std::ranges::stable_sort(maps, {}, rank);
    return maps;
}

void BattleStarter::StartBattle() {
    _gameServerParameters->ServerOpened = true;
    if (_gui) {
        // A window of the menu has no place over a match.
        _gui->Close<MainMenuScreen>();
        _gui->Close<UiChatScreen>();
    }
    Audio::StopAllPlaylists();
    if (_kovarConfig->ShowDebugStartMenu) {
        Scenes::Load(NetScenes::NetPro);
        return;
    }
    const std::vector<std::string> maps = LocalMaps();
    // Without shared logic or a ladder module both counts are 0, so the player is treated as new
    // and gets the first local map.
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    const int victories = ladder ? ladder->PlayerVictoryCount.Value() : 0;
    std::string map;
    if (victories < TutorialMatchesCount) {
        Console::Info("BattleStarter: PlayerVictoryCount isn't big enough: {}", victories);
        const int played = ladder ? ladder->PlayerTotalMatches() : 0;
        // The count of matches, not of victories, is the index. With 2 victories, 5 matches and 3
        // maps the index is out of range, so `map` stays empty and the random choice below fills
        // it.
        if (played >= 0 && played < static_cast<int>(maps.size())) {
            map = maps[static_cast<std::size_t>(played)];
        }
    } else if (_netInitPro->IsConnectionGood() && !_kovarConfig->VideomakingMode) {
        Console::Info("BattleStarter: using public server");
        _netInitPro->AutoConnectToLoadBalancing();
        return;
    } else {
        Console::Info("BattleStarter: _netInitPro.IsConnectionGood: {}",
                      _netInitPro->IsConnectionGood() ? "True" : "False");
    }
    // If the configuration names no maps, the name remains empty and is passed on like that.
    if (map.empty() && !maps.empty()) {
        map = GlobalRandom().Pick(maps);
    }
    _netInitPro->StartLocalServerOnMap(map);
}

} // namespace kovar
