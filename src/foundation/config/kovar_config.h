#pragma once

#include "foundation/config/config.h"

namespace kovar {

/// The whole configuration. The container serves it as Config too.
class KovarConfig final : public Config {
public:
    /// "Play" opens a menu for hosting and joining by hand.
    bool ShowDebugStartMenu = false;
    bool SpawnBots = true;
    bool BotsDontMove = false;
    bool NobodyCanDie = false;
    /// Twice the most bots that one team gets.
    int BotBalanceAmount = 6;
    /// Only the local player fires automatically.
    bool OnlyLocalPlayerCanShoot = false;
    /// Bots are not given the bomb.
    bool OnlyUsersHasBomb = false;
    /// The rounds that win a match.
    int MaxTeamScore = 5;
    /// Turns the capture tools on and some effects off, and keeps every match local.
    bool VideomakingMode = false;
    bool ExpandedShootingLogs = false;
    /// The scenes that a dedicated server plays.
    std::vector<std::string> MapList{"de_oldtown"};
    std::string ChatServerAddress = "localhost";
    int ChatServerPort = 8008;
    /// The pages that the agreement links to; a link without an address is not shown.
    std::string TermsOfUseUrl;
    std::string PrivacyPolicyUrl;

    KOVAR_DERIVED_FIELDS(Config, ShowDebugStartMenu, SpawnBots, BotsDontMove, NobodyCanDie, BotBalanceAmount,
                         OnlyLocalPlayerCanShoot, OnlyUsersHasBomb, MaxTeamScore, VideomakingMode, ExpandedShootingLogs,
                         MapList, ChatServerAddress, ChatServerPort, TermsOfUseUrl, PrivacyPolicyUrl)

    void MergeWith(std::string_view config) override;
};

} // namespace kovar
