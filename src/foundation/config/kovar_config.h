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
    /// Empty: there is no chat, and the window says it is offline.
    std::string ChatServerAddress;
    int ChatServerPort = 8008;
    /// Seals every chat message: 32 hexadecimal digits, the same on the chat server. Never log it.
    std::string ChatMessageKey = "5a1c3e9b07d24f68a1b2c3d4e5f60718";
    /// The TCP chat's AES-128 key and IV: 16 ASCII characters each, the same on the chat server. Never log them.
    std::string ChatAesKey = "k0v4r-ch4t-k3y-1";
    std::string ChatAesIv = "k0v4r-ch4t-1v-01";
    /// The pages that the agreement links to; a link without an address is not shown.
    std::string TermsOfUseUrl;
    std::string PrivacyPolicyUrl;
    /// The game's page in the application store, where a player who gives five stars is sent; none if empty.
    std::string StorePageUrl;
    /// The invite to the game's community chat, which the menu's chat button opens; without one it is hidden.
    std::string CommunityChatUrl;

    KOVAR_DERIVED_FIELDS(Config, ShowDebugStartMenu, SpawnBots, BotsDontMove, NobodyCanDie, BotBalanceAmount,
                         OnlyLocalPlayerCanShoot, OnlyUsersHasBomb, MaxTeamScore, VideomakingMode, ExpandedShootingLogs,
                         MapList, ChatServerAddress, ChatServerPort, ChatMessageKey, ChatAesKey, ChatAesIv,
                         TermsOfUseUrl, PrivacyPolicyUrl, StorePageUrl, CommunityChatUrl)

    void MergeWith(std::string_view config) override;
};

} // namespace kovar
