/*
 * Argument records turn a call on a module's method into bytes and back. SerializeCommand writes a
 * record's fields and wraps them with its Identity; CommandType::Calling later deserializes the
 * same record and hands its fields to the method. KOVAR_FIELDS therefore settles both the stored
 * layout and the argument order, so moving, inserting or retyping a field could misread commands
 * already in a log. The records check no values: limits are for the method to apply.
 */
#pragma once

#include "sharedlogic/core/records.h"
#include "sharedlogic/core/serializer.h"
#include "sharedlogic/modules/store_purchase_receipt.h"

namespace kovar {

// The argument records of the commands, each named "<module>_<method>" and holding the method's parameters in order.
//
// An Identity is what travels and what stored command logs hold, so it never changes. For a new command take
// CommandCode::CodeByName of the record's name, and add the record to the table in shared_logic_core.cpp.
namespace S {

// With no fields, the Identity says it all. CommandType::Calling runs such an empty record even
// when its arguments are absent, whereas a record with fields throws std::invalid_argument there,
// so adding a field here would also end that tolerance.
struct AdvertisementBonusModule_MarkBattleCashGivenEvent {
    static constexpr int Identity = 723153791;
    KOVAR_FIELDS()
};

struct AdvertisementBonusModule_MarkLeaguePointsGivenEvent {
    static constexpr int Identity = 1909542664;
    KOVAR_FIELDS()
};

struct AdvertisementBonusModule_MarkTokensGivenEvent {
    static constexpr int Identity = 1753654118;
    KOVAR_FIELDS()
};

struct AdvertisementBonusModule_SetBattleCashActive {
    // CommandCode::CodeByName casts an unsigned CRC to int, so codes from 2147483648 up turn
    // negative: 2808645489 is written -1486321807.
    static constexpr int Identity = -1486321807;
    bool value = false;
    // AtKey<1> opens the list of each record here that has fields. CommandType's MethodCall takes
    // it as a key, so the method receives `value` alone.
    KOVAR_FIELDS(AtKey<1>, value)
};

/// Its identity is the one that the backend knows, and not the code of its name.
struct AdvertisementBonusModule_SetInterstitialRizuruv {
    static constexpr int Identity = 1604123162;
    int value = 0;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct AnalyticsModule_SetRateUsPassed {
    static constexpr int Identity = -1273651704;
    bool value = false;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct AnalyticsModule_SetRookiePassed {
    static constexpr int Identity = 2087985581;
    bool value = false;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct AnalyticsModule_SetSurveyPassed {
    static constexpr int Identity = -1555062343;
    bool value = false;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct AnalyticsModule_SetTotalMinutesInApp {
    static constexpr int Identity = 1317498770;
    int value = 0;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct AnalyticsModule_SetTotalSessions {
    static constexpr int Identity = -109784975;
    int value = 0;
    KOVAR_FIELDS(AtKey<1>, value)
};

// Both fields are strings, so swapping them in KOVAR_FIELDS would still compile, and the method
// would get the team tag as its item id.
struct CollectionModule_EquipItem {
    static constexpr int Identity = 729926841;
    std::string itemId;
    std::string teamTag;
    KOVAR_FIELDS(AtKey<1>, itemId, teamTag)
};

struct CollectionModule_EquipOwnSkinItem {
    static constexpr int Identity = -1138389326;
    std::string itemId;
    std::string teamTag;
    KOVAR_FIELDS(AtKey<1>, itemId, teamTag)
};

struct CollectionModule_EquipWeaponItem {
    static constexpr int Identity = -489280361;
    std::string itemId;
    KOVAR_FIELDS(AtKey<1>, itemId)
};

struct InitModule_ClientLoadingFinished {
    static constexpr int Identity = -1734131586;
    KOVAR_FIELDS()
};

struct LadderModule_AddPlayerRating {
    static constexpr int Identity = -299642697;
    int add = 0;
    KOVAR_FIELDS(AtKey<1>, add)
};

struct LadderModule_ChooseLeaguePrize {
    static constexpr int Identity = 1276149433;
    std::string leagueDefId;
    std::string prizeId;
    KOVAR_FIELDS(AtKey<1>, leagueDefId, prizeId)
};

// Has the same field list as LadderModule_AddPlayerRating, so only Identity tells the two apart.
// CommandType::Calling does not look at SharedLogicSettings::IsDebug before it calls the method.
struct LadderModule_DebugAddPlayerRating {
    static constexpr int Identity = -721052912;
    int add = 0;
    KOVAR_FIELDS(AtKey<1>, add)
};

struct LadderModule_ProcessMatchResults {
    static constexpr int Identity = -1840301916;
    bool winInMatch = false;
    int placeZeroBased = 0;
    KOVAR_FIELDS(AtKey<1>, winInMatch, placeZeroBased)
};

struct LadderModule_UpdateSeason {
    static constexpr int Identity = -1219530486;
    KOVAR_FIELDS()
};

struct LootboxModule_DebugGiveLootbox {
    static constexpr int Identity = 1664294918;
    std::string lootboxId;
    KOVAR_FIELDS(AtKey<1>, lootboxId)
};

struct MoneyModule_AddTokens {
    static constexpr int Identity = 1435500522;
    int value = 0;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct MoneyModule_BuyMoneyPacket {
    static constexpr int Identity = -1320644514;
    std::string packetId;
    KOVAR_FIELDS(AtKey<1>, packetId)
};

struct MoneyModule_CheckBalance {
    static constexpr int Identity = 1439172566;
    KOVAR_FIELDS()
};

struct MoneyModule_SpendTokens {
    static constexpr int Identity = 1045603959;
    int value = 0;
    KOVAR_FIELDS(AtKey<1>, value)
};

struct PlayerIdentity_EquipAvatar {
    static constexpr int Identity = -653780632;
    std::string avatarId;
    KOVAR_FIELDS(AtKey<1>, avatarId)
};

struct PlayerIdentity_EquipFlag {
    static constexpr int Identity = -1803619027;
    std::string flagId;
    KOVAR_FIELDS(AtKey<1>, flagId)
};

struct PlayerIdentity_ResetUserSocialName {
    static constexpr int Identity = 157505951;
    NullableString name;
    KOVAR_FIELDS(AtKey<1>, name)
};

struct PlayerIdentity_SetPlayerName {
    static constexpr int Identity = 1686338708;
    NullableString name;
    KOVAR_FIELDS(AtKey<1>, name)
};

struct PlayerIdentity_SetSocialNetworkNameSL {
    static constexpr int Identity = -2132020053;
    NullableString name;
    KOVAR_FIELDS(AtKey<1>, name)
};

struct PremiumShopModule_ClaimItem {
    static constexpr int Identity = 1201249400;
    std::string skuId;
    // The receipt is a record itself but counts as one field, so the method takes two arguments.
    StorePurchaseReceipt receipt;
    KOVAR_FIELDS(AtKey<1>, skuId, receipt)
};

struct PremiumShopModule_SetDeveloperPayload {
    static constexpr int Identity = 1906261939;
    NullableString developerPayload;
    KOVAR_FIELDS(AtKey<1>, developerPayload)
};

struct StorageModule_DebugUnlockItem {
    static constexpr int Identity = -2094843061;
    std::string itemId;
    KOVAR_FIELDS(AtKey<1>, itemId)
};

struct StorageModule_InspectItem {
    static constexpr int Identity = 2032190099;
    std::string itemId;
    KOVAR_FIELDS(AtKey<1>, itemId)
};

struct StorageModule_UnlockItem {
    static constexpr int Identity = -1208132208;
    std::string itemId;
    KOVAR_FIELDS(AtKey<1>, itemId)
};

/// Known, but calls nothing.
struct RandomModule_Random {
    // A stored command with this identity can still be described: CommandType::Inert gives a
    // record its Describe and leaves Execute null.
    static constexpr int Identity = 1414486400;
    KOVAR_FIELDS()
};

} // namespace S

/// A Command's SerializedCommandData for one of the records above.
template <class Arguments>
Bytes SerializeCommand(const Arguments& arguments) {
    // Serialized twice: the arguments become bytes first, and the container carries those bytes as
    // one field. A reader can thus take the identity before it knows which record to deserialize.
    // For MoneyModule_AddTokens{5} the container holds 1435500522, an empty second field and the
    // bytes of a record whose value is 5.
    return Serializer::Serialize(
        S::CommandContainer{Arguments::Identity, std::nullopt, Serializer::Serialize(arguments)});
}

} // namespace kovar
