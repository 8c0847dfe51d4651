/*
 * Shows rewarded and interstitial ads through one service and turns a rewarded ad watched to its
 * end into profile commands. ShowVideo and ShowInterstitial start a routine that notes the reward
 * in _stackedReward, waits until the service is ready and calls Show. The service answers on a
 * later frame through OnAdsFinish, which reads that same field to decide on a grant. Amounts and
 * intervals come from balance rows found by name.
 */
#include "social/ads/ads_manager.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"
#include "foundation/injection/container.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "social/ads/ad_video_card.h"

namespace kovar {
namespace {

const PerEngine<bool> WantInterstitial(false);
const PerEngine<std::shared_ptr<IAdsService>> ChosenService;

/// The profile arrives after the services: look it up at each use.
Handle<AdvertisementBonusModule> BonusModule() {
    auto& container = ContainerHolder::Container();
    // Resolving only a registered module gives callers null before the profile exists, and each of
    // them tests for it.
    return container.IsRegistred<AdvertisementBonusModule>() ? container.Resolve<AdvertisementBonusModule>() : nullptr;
}

} // namespace

std::string_view AdShowResultName(AdShowResult result) {
    switch (result) {
    case AdShowResult::Failed: return "Failed";
    case AdShowResult::Skipped: return "Skipped";
    case AdShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enum, which counts as a failure.
    return "Failed";
}

std::string_view AdRewardTypeName(AdRewardTypes type) {
    switch (type) {
    case AdRewardTypes::LeaguePoints: return "LeaguePoints";
    case AdRewardTypes::BattleCash: return "BattleCash";
    case AdRewardTypes::Tokens: return "Tokens";
    case AdRewardTypes::None: break;
    }
    return "None";
}

bool AdsManager::WantShowInterstitial() {
    return *WantInterstitial;
}

void AdsManager::SetWantShowInterstitial(bool want) {
    *WantInterstitial = want;
}

// Takes effect at the next Wake, which copies the pointer into _service; a manager already awake
// keeps the service it has.
void AdsManager::UseService(std::shared_ptr<IAdsService> service) {
    *ChosenService = std::move(service);
}

void AdsManager::Wake() {
    BuildUp();
    Object().MakePersistent();
    _service = *ChosenService ? *ChosenService : std::make_shared<AdCardService>(*this);
    if (_service->IsSupported()) {
        _service->SetListener(this);
        _service->Initialize(GameId, false);
    }
}

void AdsManager::OnDestroy() {
    if (_service) {
        // The service is shared and may outlive this manager, while AdCardService holds its
        // listener as a raw pointer: without this, a late report would reach a destroyed object.
        _service->SetListener(nullptr);
    }
}

std::string_view AdsManager::Placement(AdRewardTypes rewardType) {
    switch (rewardType) {
    case AdRewardTypes::LeaguePoints: return "afterBattleScore";
    case AdRewardTypes::BattleCash: return "beforeBattle";
    case AdRewardTypes::Tokens: return "bonusTokens";
    case AdRewardTypes::None: break;
    }
    // None and values outside the enum share this general placement.
    return "video";
}

void AdsManager::ShowVideoDebug(AdRewardTypes rewardType) {
    Console::Warning("This is a debug call of ShowAdVideo, don't forget to switch to release version...");
    // Grants at once: no ad is shown, onAdsFinished is not raised and _stackedReward stays as it
    // was.
    RewardedVideoFinished(rewardType);
}

void AdsManager::ShowVideo(AdRewardTypes rewardType) {
    StartRoutine(ShowVideoRoutine(rewardType));
}

Routine AdsManager::ShowVideoRoutine(AdRewardTypes rewardType) {
    // Set before the wait, so that OnAdsFinish finds the reward however long the service takes.
    _stackedReward = rewardType;
    const std::string placement(Placement(rewardType));
    // _service is null until Wake has run, so this covers both a manager not yet awake and a
    // service not yet ready. It tests once a frame, without a time limit.
    while (!_service || !_service->IsReady()) {
        co_await NextFrame{};
    }
    _service->Show(placement);
}

void AdsManager::TryShowInterstitial() {
    const Handle<AdvertisementBonusModule> module = BonusModule();
    if (!module) {
        return;
    }
    // The stored counter runs from 0 to n, the value of InterstitialInterval(), and an ad is due
    // at 0. With n = 2, the first try shows an ad and stores 1, the second stores 2, and the third
    // finds 3 > 2 and stores 0 again.
    const int rizuruv = module->InterstitialRizuruv();
    if (rizuruv == 0) {
        ShowInterstitial();
    }
    // The counter moves on when the ad is requested, not when it ends, so a skipped or failed ad
    // still uses up its turn.
    SharedLogicCommand::AdvertisementBonusModule::SetInterstitialRizuruv(
        rizuruv + 1 > InterstitialInterval() ? 0 : rizuruv + 1);
}

void AdsManager::ShowInterstitial() {
    StartRoutine(InterstitialRoutine());
}

Routine AdsManager::InterstitialRoutine() {
    _stackedReward = AdRewardTypes::None;
    while (!_service || !_service->IsReady()) {
        co_await NextFrame{};
    }
    _service->Show();
}

// Returns the first row with this id, or null if there is none or the list itself is absent. The
// pointer leads into the definition list and must not be kept beyond it.
const AdvertisementBonusDef* AdsManager::FindRow(std::string_view id) const {
    if (!_bonusesDefs) {
        return nullptr;
    }
    for (const AdvertisementBonusDef& row : *_bonusesDefs) {
        if (row.Id == id) {
            return &row;
        }
    }
    return nullptr;
}

const AdvertisementBonusDef* AdsManager::GetDef(AdRewardTypes rewardType) const {
    // The enum's name is the key, so changing it in AdRewardTypeName but not in the balance data
    // makes the reward unavailable. None is turned away before the search.
    return rewardType == AdRewardTypes::None ? nullptr : FindRow(AdRewardTypeName(rewardType));
}

TimeSpan AdsManager::IntervalOf(AdRewardTypes rewardType) const {
    // Whole days, hours and minutes; the seconds are always 0.
    const AdvertisementBonusDef* row = GetDef(rewardType);
    // Zero for a missing row does not mean that the reward is always due: the Available methods
    // test GetDef before they use the interval.
    return TimeSpan{row ? row->Interval() : 0};
}

TimeSpan AdsManager::LeaguePointsInterval() const {
    return IntervalOf(AdRewardTypes::LeaguePoints);
}

TimeSpan AdsManager::BattleCashInterval() const {
    return IntervalOf(AdRewardTypes::BattleCash);
}

TimeSpan AdsManager::TokensInterval() const {
    return IntervalOf(AdRewardTypes::Tokens);
}

int AdsManager::InterstitialInterval() const {
    const AdvertisementBonusDef* row = FindRow("Interstitial");
    // Without the row n is 0, which keeps the counter at 0 once it gets there, so that each try
    // shows an ad.
    return row ? row->Value : 0;
}

// A missing row offers nothing: a grant of nothing is no offer.
bool AdsManager::LeaguePointsAvailable() const {
    const Handle<AdvertisementBonusModule> module = BonusModule();
    return module && _sharedTime && GetDef(AdRewardTypes::LeaguePoints) &&
           module->LeaguePointsAvailable(_sharedTime->Now(), LeaguePointsInterval().Length);
}

bool AdsManager::BattleCashAvailable() const {
    const Handle<AdvertisementBonusModule> module = BonusModule();
    return module && _sharedTime && GetDef(AdRewardTypes::BattleCash) &&
           module->BattleCashAvailable(_sharedTime->Now(), BattleCashInterval().Length);
}

bool AdsManager::TokensAvailable() const {
    const Handle<AdvertisementBonusModule> module = BonusModule();
    return module && _sharedTime && GetDef(AdRewardTypes::Tokens) &&
           module->TokensAvailable(_sharedTime->Now(), TokensInterval().Length);
}

bool AdsManager::BattleCashActive() const {
    const Handle<AdvertisementBonusModule> module = BonusModule();
    return module && module->BattleCashBonusActive.Value();
}

void AdsManager::RewardedVideoFinished(AdRewardTypes rewardType) {
    Console::Warning("Rewarding player with ({}) on RewardedVideoFinished", AdRewardTypeName(rewardType));
    int value = 0;
    switch (rewardType) {
    case AdRewardTypes::LeaguePoints:
        if (const AdvertisementBonusDef* row = GetDef(rewardType)) {
            SharedLogicCommand::LadderModule::AddPlayerRating(row->Value);
            SharedLogicCommand::AdvertisementBonusModule::MarkLeaguePointsGivenEvent();
            value = row->Value;
        }
        break;
    case AdRewardTypes::BattleCash:
        // The grant is stamped on the way back from the match that used it.
        SharedLogicCommand::AdvertisementBonusModule::SetBattleCashActive(true);
        break;
    case AdRewardTypes::Tokens:
        if (const AdvertisementBonusDef* row = GetDef(rewardType)) {
            SharedLogicCommand::MoneyModule::AddTokens(row->Value);
            SharedLogicCommand::AdvertisementBonusModule::MarkTokensGivenEvent();
            value = row->Value;
        }
        break;
    case AdRewardTypes::None: break;
    }
    // Raised after the commands and for every type. A Tokens row with Value 50 gives (50, Tokens);
    // the value is 0 for BattleCash, for None and where the row is missing.
    onRewardGiven.Raise(value, rewardType);
}

void AdsManager::OnAdsReady(const std::string& /*placementId*/) {}

void AdsManager::OnAdsStart(const std::string& /*placementId*/) {}

void AdsManager::OnAdsError(const std::string& /*message*/) {
    Console::Warning("The ad did not finish due to an error.");
}

void AdsManager::OnAdsFinish(const std::string& placementId, AdShowResult result) {
    Console::Warning("Ad {} ended: {}", placementId, AdShowResultName(result));
    // Raised for every result and before the grant, so these listeners run ahead of those of
    // onRewardGiven.
    onAdsFinished.Raise();
    // The reward stays stacked: an interstitial resets it, so a late one grants nothing.
    if (result == AdShowResult::Finished && _stackedReward != AdRewardTypes::None) {
        RewardedVideoFinished(_stackedReward);
    }
}

} // namespace kovar
