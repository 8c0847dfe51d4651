/*
 * Turns each call into the command record of the same module and method and passes it to
 * CommandProcessor::Process, which serializes it and executes it before returning. Arguments fill
 * the record by position, so their order inside the braces has to match the record's fields in
 * sharedlogic/commands.h. Except in ProcessMatchResults the CommandOutcome is dropped, so the
 * caller does not learn from these functions whether a command was refused. What the processor
 * throws passes through unchanged, including the exception for a call made while another command
 * is running. Storing and sending are left to the processor's later sync pass.
 */
#include "metaclient/commands/shared_logic_command.h"

#include "metaclient/commands/command_processor.h"

namespace kovar::SharedLogicCommand {

// With no arguments to carry, the type of the record alone says which method is meant.
void AdvertisementBonusModule::MarkLeaguePointsGivenEvent() {
    CommandProcessor::Process(S::AdvertisementBonusModule_MarkLeaguePointsGivenEvent{});
}

void AdvertisementBonusModule::MarkBattleCashGivenEvent() {
    CommandProcessor::Process(S::AdvertisementBonusModule_MarkBattleCashGivenEvent{});
}

void AdvertisementBonusModule::MarkTokensGivenEvent() {
    CommandProcessor::Process(S::AdvertisementBonusModule_MarkTokensGivenEvent{});
}

void AdvertisementBonusModule::SetInterstitialRizuruv(int value) {
    CommandProcessor::Process(S::AdvertisementBonusModule_SetInterstitialRizuruv{value});
}

void AdvertisementBonusModule::SetBattleCashActive(bool value) {
    CommandProcessor::Process(S::AdvertisementBonusModule_SetBattleCashActive{value});
}

void AnalyticsModule::SetSurveyPassed(bool value) {
    CommandProcessor::Process(S::AnalyticsModule_SetSurveyPassed{value});
}

void AnalyticsModule::SetRateUsPassed(bool value) {
    CommandProcessor::Process(S::AnalyticsModule_SetRateUsPassed{value});
}

void AnalyticsModule::SetRookiePassed(bool value) {
    CommandProcessor::Process(S::AnalyticsModule_SetRookiePassed{value});
}

// The number goes into the record as given; nothing is added to an earlier total here.
void AnalyticsModule::SetTotalMinutesInApp(int value) {
    CommandProcessor::Process(S::AnalyticsModule_SetTotalMinutesInApp{value});
}

void AnalyticsModule::SetTotalSessions(int value) {
    CommandProcessor::Process(S::AnalyticsModule_SetTotalSessions{value});
}

// Both parameters are strings, so swapped arguments would still compile. The item comes first and
// the team tag second, as in EquipItem.
void CollectionModule::EquipOwnSkinItem(const std::string& itemId, const std::string& teamTag) {
    CommandProcessor::Process(S::CollectionModule_EquipOwnSkinItem{itemId, teamTag});
}

void CollectionModule::EquipWeaponItem(const std::string& itemId) {
    CommandProcessor::Process(S::CollectionModule_EquipWeaponItem{itemId});
}

void CollectionModule::EquipItem(const std::string& itemId, const std::string& teamTag) {
    CommandProcessor::Process(S::CollectionModule_EquipItem{itemId, teamTag});
}

void InitModule::ClientLoadingFinished() {
    CommandProcessor::Process(S::InitModule_ClientLoadingFinished{});
}

void LadderModule::DebugAddPlayerRating(int add) {
    CommandProcessor::Process(S::LadderModule_DebugAddPlayerRating{add});
}

void LadderModule::AddPlayerRating(int add) {
    CommandProcessor::Process(S::LadderModule_AddPlayerRating{add});
}

// The one function here that hands back a result. A 0 is ambiguous: the module's method may have
// returned it, or the command was refused and Result kept its default. The place counts from zero,
// so a third place is passed as 2.
int LadderModule::ProcessMatchResults(bool winInMatch, int placeZeroBased) {
    return CommandProcessor::Process(S::LadderModule_ProcessMatchResults{winInMatch, placeZeroBased}).Result;
}

// League first, then prize; the compiler cannot tell the two strings apart.
void LadderModule::ChooseLeaguePrize(const std::string& leagueDefId, const std::string& prizeId) {
    CommandProcessor::Process(S::LadderModule_ChooseLeaguePrize{leagueDefId, prizeId});
}

void LadderModule::UpdateSeason() {
    CommandProcessor::Process(S::LadderModule_UpdateSeason{});
}

void LootboxModule::DebugGiveLootbox(const std::string& lootboxId) {
    CommandProcessor::Process(S::LootboxModule_DebugGiveLootbox{lootboxId});
}

void MoneyModule::CheckBalance() {
    CommandProcessor::Process(S::MoneyModule_CheckBalance{});
}

void MoneyModule::AddTokens(int value) {
    CommandProcessor::Process(S::MoneyModule_AddTokens{value});
}

// The amount keeps its sign on the way: SpendTokens(50) records 50, not -50.
void MoneyModule::SpendTokens(int value) {
    CommandProcessor::Process(S::MoneyModule_SpendTokens{value});
}

void MoneyModule::BuyMoneyPacket(const std::string& packetId) {
    CommandProcessor::Process(S::MoneyModule_BuyMoneyPacket{packetId});
}

void PlayerIdentity::EquipAvatar(const std::string& avatarId) {
    CommandProcessor::Process(S::PlayerIdentity_EquipAvatar{avatarId});
}

void PlayerIdentity::EquipFlag(const std::string& flagId) {
    CommandProcessor::Process(S::PlayerIdentity_EquipFlag{flagId});
}

// The name may be null, and no default text is put in its place here.
void PlayerIdentity::SetPlayerName(const NullableString& name) {
    CommandProcessor::Process(S::PlayerIdentity_SetPlayerName{name});
}

void PlayerIdentity::SetSocialNetworkNameSL(const NullableString& name) {
    CommandProcessor::Process(S::PlayerIdentity_SetSocialNetworkNameSL{name});
}

void PlayerIdentity::ResetUserSocialName(const NullableString& name) {
    CommandProcessor::Process(S::PlayerIdentity_ResetUserSocialName{name});
}

void PremiumShopModule::SetDeveloperPayload(const NullableString& developerPayload) {
    CommandProcessor::Process(S::PremiumShopModule_SetDeveloperPayload{developerPayload});
}

// The header only forward-declares the receipt. Building the record needs the complete type, which
// the includes of this file bring in.
void PremiumShopModule::ClaimItem(const std::string& skuId, const S::StorePurchaseReceipt& receipt) {
    CommandProcessor::Process(S::PremiumShopModule_ClaimItem{skuId, receipt});
}

void StorageModule::DebugUnlockItem(const std::string& itemId) {
    CommandProcessor::Process(S::StorageModule_DebugUnlockItem{itemId});
}

void StorageModule::UnlockItem(const std::string& itemId) {
    CommandProcessor::Process(S::StorageModule_UnlockItem{itemId});
}

void StorageModule::InspectItem(const std::string& itemId) {
    CommandProcessor::Process(S::StorageModule_InspectItem{itemId});
}

} // namespace kovar::SharedLogicCommand
