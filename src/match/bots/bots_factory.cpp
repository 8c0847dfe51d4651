/*
 * Turns each change among the human players into bots created or destroyed through
 * TutorialPlayerObjectRegistry. OnUserPlayersChanged picks the mode, BalanceTeams works out one
 * share and one cap for both teams, and BalanceTeam brings each team to its own target. No bots
 * are remembered here: a pass counts humans and bots afresh through BalanceUtils.
 */
#include "match/bots/bots_factory.h"

#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "foundation/config/kovar_config.h"
#include "match/bots/balance_utils.h"
#include "match/connection/game_server_parameters.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "sharedlogic/modules/tutorial_module.h"

#include <algorithm>

namespace kovar {

void BotsFactory::Start() {
    gameController = GetComponent<GameModeBombDefuseController>();
    const bool spawn = kovarConfig && kovarConfig->SpawnBots;
    // On this path _subscribed stays false, so OnDestroy leaves the event alone.
    if (!net::Network::Current().IsServer() || !spawn) {
        return;
    }
    TutorialPlayerObjectRegistry::onUserPlayersChanged().Subscribe(this, [this] { OnUserPlayersChanged(); });
    _subscribed = true;
    // One pass a frame after Start, which needs no change of players to set it off.
    StartRoutine([this]() -> Routine {
        co_await NextFrame{};
        OnUserPlayersChanged();
    });
}

void BotsFactory::OnDestroy() {
    if (_subscribed) {
        TutorialPlayerObjectRegistry::onUserPlayersChanged().Unsubscribe(this);
    }
}

void BotsFactory::OnUserPlayersChanged() {
    BalanceTeams(tutorialModule && tutorialModule->TutorialInProgress());
}

void BotsFactory::BalanceTeams(bool tutorialMode) {
    const int amount = tutorialMode && tutorialModule ? tutorialModule->BotBalanceAmount()
                                                      : (kovarConfig ? kovarConfig->BotBalanceAmount : 6);
    // Integer division: an amount of 7 asks for 3 bots a team.
    const int half = amount / 2;
    constexpr int usual = NetGameServerToMasterServerConnector::GameServerParameters::DefaultMaxConnections;
    const int limit = gameServerParameters ? gameServerParameters->MaxConnections.value_or(usual) : usual;
    const int cap = limit / 2;
    BalanceTeam(0, half, cap, tutorialMode);
    BalanceTeam(1, half, cap, tutorialMode);
}

void BotsFactory::BalanceTeam(int team, int half, int cap, bool tutorialMode) {
    const int humans = team == 0 ? BalanceUtils::TeamUsersAmountT() : BalanceUtils::TeamUsersAmountCT();
    // In a tutorial a human takes a bot's place: half 3 and 1 human give 2 bots. Otherwise bots
    // give way only when the cap runs short: with half 3 and cap 5, 1 human leaves min(4, 3) = 3
    // bots and 4 humans leave min(1, 3) = 1.
    const int target = tutorialMode ? half - humans : std::min(cap - humans, half);
    const int bots = team == 0 ? BalanceUtils::TeamBotsAmountT() : BalanceUtils::TeamBotsAmountCT();
    const auto remove = [team] { team == 0 ? RemoveBotRed() : RemoveBotBlue(); };
    // The target is zero or negative once humans fill the share or the cap; counting up from it
    // would then remove too often.
    if (target < 1) {
        for (int index = 0; index < bots; ++index) {
            remove();
        }
    } else if (target > bots) {
        for (int index = bots; index < target; ++index) {
            team == 0 ? AddBotRed(HideNewBots()) : AddBotBlue(HideNewBots());
        }
    } else {
        for (int index = target; index < bots; ++index) {
            remove();
        }
    }
}

bool BotsFactory::HideNewBots() const {
    // Without a round controller new bots are shown at once.
    return gameController && gameController->CurrentMode() > RoundMode::BuyWeapons;
}

void BotsFactory::AddBotRed(bool hideTillRespawn) {
    TutorialPlayerObjectRegistry::CreateServerBot(0, hideTillRespawn);
}

void BotsFactory::AddBotBlue(bool hideTillRespawn) {
    TutorialPlayerObjectRegistry::CreateServerBot(1, hideTillRespawn);
}

void BotsFactory::RemoveBotRed() {
    TutorialPlayerObjectRegistry::DestroyServerBot(0);
}

void BotsFactory::RemoveBotBlue() {
    TutorialPlayerObjectRegistry::DestroyServerBot(1);
}

void BotsFactory::AddBotRandom(bool hideTillRespawn) {
    GlobalRandom().Value() < 0.5f ? AddBotRed(hideTillRespawn) : AddBotBlue(hideTillRespawn);
}

void BotsFactory::RemoveBotRandom() {
    GlobalRandom().Value() < 0.5f ? RemoveBotRed() : RemoveBotBlue();
}

} // namespace kovar
