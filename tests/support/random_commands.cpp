/*
 * Makes a list of serialized commands with rising times and consecutive serial numbers. For each
 * entry CommandMaker builds one command of each kind it knows from freshly drawn arguments,
 * serializes them all and picks one. A new kind therefore needs just one more line in OneOfEach,
 * and its chance of being picked comes from its place in that list.
 */
#include "support/random_commands.h"

#include "support/test_profile.h"

namespace kovar {
namespace {

class CommandMaker {
public:
    CommandMaker(const Definitions& definitions, Random& random) : _defs(definitions), _random(random) {}

    Bytes Any() {
        const auto commands = OneOfEach();
        return _random.Pick(commands);
    }

private:
    template <class... Arguments>
    static std::vector<Bytes> Serialized(const Arguments&... arguments) {
        // Each argument has its own type, and serializing gives them a common one that a vector
        // can hold.
        return {SerializeCommand(arguments)...};
    }

    std::vector<Bytes> OneOfEach() {
        using namespace S;
        const bool flag = _random.Chance(0.5f);
        // One time in fifty the raw bits are taken as they are, which reaches huge and negative
        // values that the usual range does not.
        const int number = _random.Chance(0.02f) ? static_cast<int>(_random.NextBits()) : _random.RangeInt(-50, 200);
        // The item, team, number, flag and name are drawn once per call and shared by the commands
        // of that call.
        const std::string item = IdFrom(*_defs.ItemDefs);
        const std::string team = _random.Chance(0.05f) ? "neither" : flag ? "t" : "ct";
        // Null one time in ten. The other names start with Cyrillic letters, so text of more than
        // one byte per letter goes through serialization as well.
        const NullableString name = _random.Chance(0.1f) ? NullableString() : "Имя" + std::to_string(number);
        // The remainder keeps the sign of the number, so a match place can be negative: -37 gives
        // -7.
        return Serialized(
            AdvertisementBonusModule_MarkBattleCashGivenEvent{}, AdvertisementBonusModule_MarkLeaguePointsGivenEvent{},
            AdvertisementBonusModule_MarkTokensGivenEvent{}, AdvertisementBonusModule_SetBattleCashActive{flag},
            AdvertisementBonusModule_SetInterstitialRizuruv{number}, AnalyticsModule_SetRateUsPassed{flag},
            AnalyticsModule_SetRookiePassed{flag}, AnalyticsModule_SetSurveyPassed{flag},
            AnalyticsModule_SetTotalMinutesInApp{number}, AnalyticsModule_SetTotalSessions{number},
            CollectionModule_EquipItem{item, team}, CollectionModule_EquipOwnSkinItem{item, team},
            CollectionModule_EquipWeaponItem{item}, InitModule_ClientLoadingFinished{},
            LadderModule_AddPlayerRating{number}, LadderModule_ChooseLeaguePrize{IdFrom(*_defs.LadderLeagueDefs), item},
            LadderModule_DebugAddPlayerRating{number}, LadderModule_ProcessMatchResults{flag, number % 10},
            LadderModule_UpdateSeason{}, LootboxModule_DebugGiveLootbox{IdFrom(*_defs.LootboxDefs)},
            MoneyModule_AddTokens{number}, MoneyModule_BuyMoneyPacket{IdFrom(*_defs.BankCardsDefs)},
            MoneyModule_CheckBalance{}, MoneyModule_SpendTokens{number},
            PlayerIdentity_EquipAvatar{IdFrom(*_defs.PlayerAvatarDefs)},
            PlayerIdentity_EquipFlag{IdFrom(*_defs.PlayerFlagDefs)}, PlayerIdentity_ResetUserSocialName{name},
            PlayerIdentity_SetPlayerName{name}, PlayerIdentity_SetSocialNetworkNameSL{name},
            PremiumShopModule_ClaimItem{IdFrom(*_defs.KovarPremiumShopItemDefs), {.TransactionID = name}},
            PremiumShopModule_SetDeveloperPayload{flag ? "" : name}, StorageModule_DebugUnlockItem{item},
            StorageModule_InspectItem{item}, StorageModule_UnlockItem{item}, RandomModule_Random{});
    }

    template <class Row>
    std::string IdFrom(const DefList<Row>& rows) {
        // The made-up id stands for a row that the definitions do not have, which lets the lookup
        // of a missing id be exercised.
        return _random.Chance(0.03f) ? "nonsense" : _random.Pick(rows).Id;
    }

    const Definitions& _defs;
    Random& _random;
};

} // namespace

std::vector<Command> RandomCommands(const Definitions& definitions, int count, Random& random) {
    CommandMaker maker(definitions, random);
    std::vector<Command> commands;
    Ticks now = TestProfile::DefaultTime;
    for (int serial = 1; serial <= count; ++serial) {
        // A draw of 0 leaves the time as it was, so neighbours may share a time but never go back.
        // Draws of 2, 0 and 3 put three commands 2, 2 and 5 hours after the default time.
        now += random.RangeInt(0, 4) * TicksPerHour;
        commands.push_back({now, serial, maker.Any()});
    }
    return commands;
}

} // namespace kovar
