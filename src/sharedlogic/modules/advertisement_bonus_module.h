/*
 * Keeps one timestamp for each of three kinds of reward, a flag for a pending battle cash bonus
 * and a counter for interstitials. A Mark command stamps its reward with the command's own time,
 * and the matching Available query compares that stamp with a time and an interval that the caller
 * passes in. The flag and the battle cash timestamp are independent: marking the reward as given
 * does not raise the flag, so a caller that needs both sends both commands.
 */
#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/core/state_property_binding.h"
#include "sharedlogic/helpers/time_utils.h"

namespace kovar {

/// A timestamp of 0 means never.
struct AdvertisementBonusModuleState {
    bool BattleCashBonusActivated = false;
    Ticks BattleCashBonusTimestamp = 0;
    Ticks TokensBonusTimestamp = 0;
    Ticks LeaguePointsBonusTimestamp = 0;
    int InterstitialRizuruv = 0;

    KOVAR_FIELDS(AtKey<1>, BattleCashBonusActivated, BattleCashBonusTimestamp, TokensBonusTimestamp,
                 LeaguePointsBonusTimestamp, InterstitialRizuruv)
};

/// Remembers when each rewarded video last paid out. Its commands check nothing; the ads manager decides.
class AdvertisementBonusModule final : public SharedLogicModule<AdvertisementBonusModuleState> {
public:
    // These texts repeat the signatures declared below. The compiler does not tie the two
    // together, so a changed signature has to be changed here too.
    std::vector<std::string_view> Queries() const override {
        return {
            "Ticks LastLeaguePointsTimestamp()",
            "Ticks LastTokensTimestamp()",
            "Ticks LastBattleCashTimestamp()",
            "bool LeaguePointsAvailable(Ticks now, Ticks interval)",
            "bool TokensAvailable(Ticks now, Ticks interval)",
            "bool BattleCashAvailable(Ticks now, Ticks interval)",
            "int InterstitialRizuruv()",
        };
    }

    using SharedLogicModule::SharedLogicModule;

    /// Extra money has been earned and waits for a match.
    StatePropertyBinding<bool> BattleCashBonusActive{&State.BattleCashBonusActivated};

    Ticks LastLeaguePointsTimestamp() const { return TimeUtils::AsDate(State.LeaguePointsBonusTimestamp); }
    Ticks LastTokensTimestamp() const { return TimeUtils::AsDate(State.TokensBonusTimestamp); }
    Ticks LastBattleCashTimestamp() const { return TimeUtils::AsDate(State.BattleCashBonusTimestamp); }

    bool LeaguePointsAvailable(Ticks now, Ticks interval) const {
        // The bound is inclusive: if the last timestamp is 1000 and the interval 100, a `now` of
        // 1099 gives false and 1100 gives true.
        return now - LastLeaguePointsTimestamp() >= interval;
    }
    bool TokensAvailable(Ticks now, Ticks interval) const { return now - LastTokensTimestamp() >= interval; }
    bool BattleCashAvailable(Ticks now, Ticks interval) const { return now - LastBattleCashTimestamp() >= interval; }

    /// The place in the cycle of interstitials; at 0 the next attempt shows one.
    int InterstitialRizuruv() const { return State.InterstitialRizuruv; }

    // Commands.
    void MarkLeaguePointsGivenEvent() { State.LeaguePointsBonusTimestamp = CommandTimestamp(); }
    void MarkTokensGivenEvent() { State.TokensBonusTimestamp = CommandTimestamp(); }
    void MarkBattleCashGivenEvent() { State.BattleCashBonusTimestamp = CommandTimestamp(); }
    // Goes through the binding, because a direct write to State would bypass
    // BattleCashBonusActive.
    void SetBattleCashActive(bool value) { BattleCashBonusActive.Set(value); }
    void SetInterstitialRizuruv(int value) { State.InterstitialRizuruv = value; }
};

} // namespace kovar
