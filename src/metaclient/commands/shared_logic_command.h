#pragma once

#include "engine/io/record.h"

namespace kovar::S {
struct StorePurchaseReceipt;
}

/// How screens change the profile: `SharedLogicCommand::MoneyModule::SpendTokens(price)` runs the module's method of
/// that name through the CommandProcessor. A refused command does nothing, and a failed one throws.
namespace kovar::SharedLogicCommand {

namespace AdvertisementBonusModule {
void MarkLeaguePointsGivenEvent();
void MarkBattleCashGivenEvent();
void MarkTokensGivenEvent();
void SetInterstitialRizuruv(int value);
void SetBattleCashActive(bool value);
} // namespace AdvertisementBonusModule

namespace AnalyticsModule {
void SetSurveyPassed(bool value);
void SetRateUsPassed(bool value);
void SetRookiePassed(bool value);
void SetTotalMinutesInApp(int value);
void SetTotalSessions(int value);
} // namespace AnalyticsModule

namespace CollectionModule {
void EquipOwnSkinItem(const std::string& itemId, const std::string& teamTag);
void EquipWeaponItem(const std::string& itemId);
void EquipItem(const std::string& itemId, const std::string& teamTag);
} // namespace CollectionModule

namespace InitModule {
void ClientLoadingFinished();
} // namespace InitModule

namespace LadderModule {
void DebugAddPlayerRating(int add);
void AddPlayerRating(int add);
int ProcessMatchResults(bool winInMatch, int placeZeroBased);
void ChooseLeaguePrize(const std::string& leagueDefId, const std::string& prizeId);
void UpdateSeason();
} // namespace LadderModule

namespace LootboxModule {
void DebugGiveLootbox(const std::string& lootboxId);
} // namespace LootboxModule

namespace MoneyModule {
void CheckBalance();
void AddTokens(int value);
void SpendTokens(int value);
void BuyMoneyPacket(const std::string& packetId);
} // namespace MoneyModule

namespace PlayerIdentity {
void EquipAvatar(const std::string& avatarId);
void EquipFlag(const std::string& flagId);
void SetPlayerName(const NullableString& name);
void SetSocialNetworkNameSL(const NullableString& name);
void ResetUserSocialName(const NullableString& name);
} // namespace PlayerIdentity

namespace PremiumShopModule {
void SetDeveloperPayload(const NullableString& developerPayload);
void ClaimItem(const std::string& skuId, const S::StorePurchaseReceipt& receipt);
} // namespace PremiumShopModule

namespace StorageModule {
void DebugUnlockItem(const std::string& itemId);
void UnlockItem(const std::string& itemId);
void InspectItem(const std::string& itemId);
} // namespace StorageModule

} // namespace kovar::SharedLogicCommand
