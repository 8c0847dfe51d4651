#pragma once

// Rewarded and interstitial videos, and the rewards of the rewarded ones. A reward may be granted again only after its
// interval from the balance data ("LeaguePoints", "BattleCash", "Tokens"), counted on the server clock from the last
// grant stored in the profile. Interstitials are tried on the way back to the menu; one try in every n + 1 shows one,
// n being the "Interstitial" row's Value.
//
// The ad ends on a later frame than the one that asked for it, whatever happens: a process without screens fails it at
// once, so no flow waits for an ad that never comes.

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "social/ads/ads_service.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kovar {

class AdvertisementBonusModule;
class SharedTime;
struct AdvertisementBonusDef;

enum class AdRewardTypes : std::int32_t { None = 0, LeaguePoints = 1, BattleCash = 2, Tokens = 3 };

/// "None", "LeaguePoints", "BattleCash", "Tokens": also the ids of the bonus rows.
std::string_view AdRewardTypeName(AdRewardTypes type);

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual void ShowVideoDebug(AdRewardTypes rewardType) = 0;
    virtual void ShowVideo(AdRewardTypes rewardType) = 0;
};

class AdsManager final : public Component, public Injectable, public IAdsManager, public IAdsListener {
public:
    /// The ads service's id of this game.
    std::string GameId = "kovar";

    /// (value, type), after every grant.
    Event<int, AdRewardTypes> onRewardGiven;
    /// After every ad, watched, skipped or failed.
    Event<> onAdsFinished;

    /// An interstitial is wanted when the menu is next shown: set on leaving the reward screen, cleared by the menu
    /// when it shows one.
    static bool WantShowInterstitial();
    static void SetWantShowInterstitial(bool want);

    /// The service that shows the ads; by default the card. Set it before the manager wakes.
    static void UseService(std::shared_ptr<IAdsService> service);

    void ShowVideoDebug(AdRewardTypes rewardType) override;
    void ShowVideo(AdRewardTypes rewardType) override;
    /// Waits for a ready ad, then shows the reward's placement. Each call shows its own ad.
    Routine ShowVideoRoutine(AdRewardTypes rewardType);
    void TryShowInterstitial();
    /// Without counting.
    void ShowInterstitial();

    bool LeaguePointsAvailable() const;
    bool BattleCashAvailable() const;
    bool TokensAvailable() const;
    /// The profile's battle-cash bonus is on.
    bool BattleCashActive() const;
    int InterstitialInterval() const;
    TimeSpan LeaguePointsInterval() const;
    TimeSpan BattleCashInterval() const;
    TimeSpan TokensInterval() const;

    /// Null when the row is missing.
    const AdvertisementBonusDef* GetDef(AdRewardTypes rewardType) const;
    void RewardedVideoFinished(AdRewardTypes rewardType);

    AdRewardTypes StackedReward() const { return _stackedReward; }
    static std::string_view Placement(AdRewardTypes rewardType);

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStart(const std::string& placementId) override;
    void OnAdsFinish(const std::string& placementId, AdShowResult result) override;

private:
    void Wake() override;
    void OnDestroy() override;

    const AdvertisementBonusDef* FindRow(std::string_view id) const;
    TimeSpan IntervalOf(AdRewardTypes rewardType) const;
    Routine InterstitialRoutine();

    Dependency<DefList<AdvertisementBonusDef>> _bonusesDefs{this};
    Dependency<AdvertisementBonusModule> _adsModule{this};
    Dependency<SharedTime> _sharedTime{this};

    std::shared_ptr<IAdsService> _service;
    AdRewardTypes _stackedReward = AdRewardTypes::None;
};

/// Shows nothing and grants nothing.
class AdsManagerMock final : public Component, public IAdsManager {
public:
    void ShowVideoDebug(AdRewardTypes /*rewardType*/) override {}
    void ShowVideo(AdRewardTypes /*rewardType*/) override {}
};

} // namespace kovar
