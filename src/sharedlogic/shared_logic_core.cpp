/*
 * Registers the game's modules and maps command ids to the methods that run them. Both tables go
 * into one SharedLogicUtils, built at first use and shared by each SharedLogicCore, whose base
 * class receives it on construction. When a logged command is replayed, ProcessAutoCommand finds
 * its entry by id and lets it call the module method with the stored data. A new command therefore
 * needs a record with an Identity, a module method of the matching name and a row in the table.
 */
#include "sharedlogic/shared_logic_core.h"

#include "sharedlogic/commands.h"
#include "sharedlogic/core/shared_logic_utils.h"
#include "sharedlogic/definitions/definitions.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/analytics_module.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/fake_module.h"
#include "sharedlogic/modules/init_module.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/lootbox_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "sharedlogic/modules/random_module.h"
#include "sharedlogic/modules/settings_module_base.h"
#include "sharedlogic/modules/storage_module.h"
#include "sharedlogic/modules/tutorial_module.h"

namespace kovar {
namespace {

// A module has to be listed here even if no command calls it: TutorialModule, for one, offers only
// queries. KovarPremiumShopModule is entered with PremiumShopModule as a second type, while the
// latter also has an entry of its own; the commands below name only PremiumShopModule.
std::vector<ModuleType> AllModules() {
    return {
        ModuleType::Of<AdvertisementBonusModule>(),
        ModuleType::Of<AnalyticsModule>(),
        ModuleType::Of<CollectionModule>(),
        ModuleType::Of<FakeModule>(),
        ModuleType::Of<InitModule>(),
        ModuleType::Of<KovarPremiumShopModule, PremiumShopModule>(),
        ModuleType::Of<LadderModule>(),
        ModuleType::Of<LootboxModule>(),
        ModuleType::Of<MoneyModule>(),
        ModuleType::Of<PlayerIdentity>(),
        ModuleType::Of<PremiumShopModule>(),
        ModuleType::Of<RandomModule>(),
        ModuleType::Of<SettingsModuleBase>(),
        ModuleType::Of<StorageModule>(),
        ModuleType::Of<TutorialModule>(),
    };
}

// Ties a record to the method that it is named after.
#define KOVAR_COMMAND(Module, Method)                                                                                  \
    {S::Module##_##Method::Identity, CommandType::Calling<S::Module##_##Method, Module, &Module::Method>()}

// The macro pastes module and method into the record's name: MoneyModule with AddTokens becomes
// S::MoneyModule_AddTokens, whose Identity is the key, tied to &MoneyModule::AddTokens. Renaming a
// method without its record thus fails to compile. The last row is written by hand, as it is inert
// and names no method.
std::map<int, CommandType> CommandTable() {
    // Identities must differ: for two rows with the same key, the map keeps one and drops the
    // other without an error.
    return {
        KOVAR_COMMAND(AdvertisementBonusModule, MarkBattleCashGivenEvent),
        KOVAR_COMMAND(AdvertisementBonusModule, MarkLeaguePointsGivenEvent),
        KOVAR_COMMAND(AdvertisementBonusModule, MarkTokensGivenEvent),
        KOVAR_COMMAND(AdvertisementBonusModule, SetBattleCashActive),
        KOVAR_COMMAND(AdvertisementBonusModule, SetInterstitialRizuruv),
        KOVAR_COMMAND(AnalyticsModule, SetRateUsPassed),
        KOVAR_COMMAND(AnalyticsModule, SetRookiePassed),
        KOVAR_COMMAND(AnalyticsModule, SetSurveyPassed),
        KOVAR_COMMAND(AnalyticsModule, SetTotalMinutesInApp),
        KOVAR_COMMAND(AnalyticsModule, SetTotalSessions),
        KOVAR_COMMAND(CollectionModule, EquipItem),
        KOVAR_COMMAND(CollectionModule, EquipOwnSkinItem),
        KOVAR_COMMAND(CollectionModule, EquipWeaponItem),
        KOVAR_COMMAND(InitModule, ClientLoadingFinished),
        KOVAR_COMMAND(LadderModule, AddPlayerRating),
        KOVAR_COMMAND(LadderModule, ChooseLeaguePrize),
        KOVAR_COMMAND(LadderModule, DebugAddPlayerRating),
        KOVAR_COMMAND(LadderModule, ProcessMatchResults),
        KOVAR_COMMAND(LadderModule, UpdateSeason),
        KOVAR_COMMAND(LootboxModule, DebugGiveLootbox),
        KOVAR_COMMAND(MoneyModule, AddTokens),
        KOVAR_COMMAND(MoneyModule, BuyMoneyPacket),
        KOVAR_COMMAND(MoneyModule, CheckBalance),
        KOVAR_COMMAND(MoneyModule, SpendTokens),
        KOVAR_COMMAND(PlayerIdentity, EquipAvatar),
        KOVAR_COMMAND(PlayerIdentity, EquipFlag),
        KOVAR_COMMAND(PlayerIdentity, ResetUserSocialName),
        KOVAR_COMMAND(PlayerIdentity, SetPlayerName),
        KOVAR_COMMAND(PlayerIdentity, SetSocialNetworkNameSL),
        KOVAR_COMMAND(PremiumShopModule, ClaimItem),
        KOVAR_COMMAND(PremiumShopModule, SetDeveloperPayload),
        KOVAR_COMMAND(StorageModule, DebugUnlockItem),
        KOVAR_COMMAND(StorageModule, InspectItem),
        KOVAR_COMMAND(StorageModule, UnlockItem),
        {S::RandomModule_Random::Identity, CommandType::Inert<S::RandomModule_Random, RandomModule>()},
    };
}

#undef KOVAR_COMMAND

} // namespace

// The definitions are held by reference, so they must outlive the core. The base is built before
// Defs is bound, so nothing that runs in the base constructor can use Defs or reach this class's
// overrides.
SharedLogicCore::SharedLogicCore(std::shared_ptr<S::UserProfile> profile, const Definitions& definitions,
                                 IFeature* feature)
    : SharedLogicDefault(std::move(profile), definitions, Classes(), feature), Defs(definitions) {}

const SharedLogicUtils& SharedLogicCore::Classes() {
    // Initialised once, even with several threads, and kept until the program ends. It needs no
    // core, so callers can look at the tables without a profile.
    static const SharedLogicUtils classes(AllModules(), CommandTable());
    return classes;
}

ISharedLogic::CommandResult SharedLogicCore::ProcessAutoCommand(const S::CommandContainer& container) {
    // Gives null for an id that has no row.
    const CommandType* type = FindCommandType(container.CommandId);
    // An entry without Execute is treated like an unknown id: the result is empty and the command
    // data stays unread.
    return type && type->Execute ? type->Execute(*this, container.CommandData) : std::nullopt;
}

} // namespace kovar
