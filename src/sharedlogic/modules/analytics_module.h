/*
 * Holds three flags and two running totals, each with one getter and one setter that reads or
 * overwrites the field directly. The fields do not influence one another, and no setter checks or
 * combines values, so the caller is responsible for what they mean together.
 */
#pragma once

#include "sharedlogic/core/shared_logic_module.h"

namespace kovar {

struct AnalyticsModuleState {
    bool SurveyPassed = false;
    bool RateUsPassed = false;
    bool RookiePassed = false;
    int TotalMinutesInApp = 0;
    int TotalSessions = 0;

    KOVAR_FIELDS(AtKey<1>, SurveyPassed, RateUsPassed, RookiePassed, TotalMinutesInApp, TotalSessions)
};

/// What the prompts and the analytics service keep between sessions. It stores what it is given.
class AnalyticsModule final : public SharedLogicModule<AnalyticsModuleState> {
public:
    std::vector<std::string_view> Queries() const override {
        return {
            "bool GetSurveyPassed()",     "bool GetRateUsPassed()", "bool GetRookiePassed()",
            "int GetTotalMinutesInApp()", "int GetTotalSessions()",
        };
    }

    using SharedLogicModule::SharedLogicModule;

    bool GetSurveyPassed() const { return State.SurveyPassed; }
    bool GetRateUsPassed() const { return State.RateUsPassed; }
    bool GetRookiePassed() const { return State.RookiePassed; }
    int GetTotalMinutesInApp() const { return State.TotalMinutesInApp; }
    int GetTotalSessions() const { return State.TotalSessions; }

    // Commands.
    void SetSurveyPassed(bool value) { State.SurveyPassed = value; }
    void SetRateUsPassed(bool value) { State.RateUsPassed = value; }
    void SetRookiePassed(bool value) { State.RookiePassed = value; }
    // Replaces the total and does not add to it. With 12 minutes stored and 5 more played, the
    // caller has to send 17.
    void SetTotalMinutesInApp(int value) { State.TotalMinutesInApp = value; }
    void SetTotalSessions(int value) { State.TotalSessions = value; }
};

} // namespace kovar
