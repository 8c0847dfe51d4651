/*
 * Runs a one-question rating screen. Start wires the buttons, empties the stars and shows the main
 * body. The first star click fixes the score, records that the rating was passed, sends it where
 * SendsResults allows and starts FinishRoutine, which swaps the body after a pause. A score of
 * five ends in the outro, and a lower one in the additional body, from which the player can go on
 * to SurveyScreen.
 */
#include "ui/menu/rate_us_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/scene/platform.h"
#include "engine/services/browser.h"
#include "foundation/config/kovar_config.h"
#include "match/connection/net_headless_utils.h"
#include "metaclient/commands/shared_logic_command.h"
#include "social/analytics/analytics_utils.h"
#include "ui/framework/gui.h"
#include "ui/menu/survey_screen.h"

#include <algorithm>

namespace kovar {
namespace {

// How long the filled stars stay in view before FinishRoutine changes the body.
constexpr float FinishSeconds = 1;

/// Development builds, the editor and the dedicated server send no results.
bool SendsResults() {
    return !Platform::Current().IsDebugBuild && !Platform::Current().IsEditor && !NetHeadlessUtils::IsDedicatedServer();
}

// Takes only the red, green and blue of the colour; the image keeps its own alpha.
void Tint(const Handle<ImageView>& image, Color color) {
    if (image) {
        image->Tint = {color.R, color.G, color.B, image->Tint.A};
    }
}

} // namespace

void RatingButton::SetFilled(bool filled) {
    if (Image) {
        Image->Source = filled ? SpriteFilled : SpriteUnfilled;
    }
    // The gradients are tinted as a pair: if either is missing, the other keeps its colour too.
    // The sprite above does not depend on them.
    if (GradientTop && GradientBack) {
        Tint(GradientTop, filled ? ColorFilled : ColorUnfilled);
        Tint(GradientBack, filled ? ColorFilled : ColorUnfilled);
    }
}

void RateUsScreen::Start() {
    for (const Handle<Button>& button : {ButtonExit, ButtonFinish, ButtonAdditionalLeave}) {
        if (button) {
            button->Clicked.Subscribe(this, &RateUsScreen::OnExitClick);
        }
    }
    if (ButtonAdditionalContinue) {
        ButtonAdditionalContinue->Clicked.Subscribe(this, &RateUsScreen::OnAdditionalContinueClick);
    }
    _rating = 0;
    for (const Handle<RatingButton>& star : RatingButtons) {
        star->OnClick.Subscribe(this, &RateUsScreen::OnRatingButtonClick);
    }
    ShowStars(0);
    SetPhase(Phases::Main);
}

void RateUsScreen::Update() {
    if (Input::WentDown(KeyCode::Escape)) {
        Input::Consume(KeyCode::Escape);
        OnExitClick();
    }
}

void RateUsScreen::SetPhase(Phases phase) {
    _phase = phase;
    const auto show = [](const Handle<SceneObject>& body, bool shown) {
        if (body) {
            body->SetActive(shown);
        }
    };
    show(BodyMain, phase == Phases::Main);
    show(BodyOutro, phase == Phases::Outro);
    show(BodyAdditional, phase == Phases::Additional);
}

void RateUsScreen::ShowStars(int rating) {
    // A rating of 3 fills the stars at indexes 0, 1 and 2; a rating of 0 fills none.
    for (std::size_t index = 0; index < RatingButtons.size(); ++index) {
        RatingButtons[index]->SetFilled(static_cast<int>(index) < rating);
    }
}

void RateUsScreen::OnRatingButtonClick(RatingButton& button) {
    // Zero means not yet rated, so _rating also serves as the guard that keeps clicks during the
    // pause from sending again or starting a second routine.
    if (_rating > 0) {
        return; // only the first click counts
    }
    const auto found =
        std::ranges::find_if(RatingButtons, [&](const Handle<RatingButton>& star) { return star.Get() == &button; });
    if (found == RatingButtons.end()) {
        Console::Error("Что-то сломалось при оценке");
        return;
    }
    // The score is the star's place in RatingButtons, so the order of that list matters: the star
    // at index 2 scores 3.
    _rating = static_cast<int>(found - RatingButtons.begin()) + 1;
    // Set before the build is checked, so the rating counts as passed even where the results are
    // not sent.
    SharedLogicCommand::AnalyticsModule::SetRateUsPassed(true);
    if (SendsResults()) {
        AnalyticsUtils::SendRateUsResults(_rating);
    } else {
        Console::Warning("SKIPPING SENDING RATE US RESULTS IN DEBUG MODE");
    }
    ShowStars(_rating);
    StartRoutine(FinishRoutine());
    // The store page opens straight from the click, without waiting for the routine. With no
    // address, a five still leads to the outro.
    if (const std::string address = marketURL(); _rating == 5 && !address.empty()) {
        Browser::Open(address);
    }
}

std::string RateUsScreen::marketURL() const {
    return _config ? _config->StorePageUrl : std::string();
}

Routine RateUsScreen::FinishRoutine() {
    co_await WaitSeconds{FinishSeconds};
    SetPhase(_rating == 5 ? Phases::Outro : Phases::Additional);
}

void RateUsScreen::OnExitClick() {
    _gui->Close<RateUsScreen>();
}

void RateUsScreen::OnAdditionalContinueClick() {
    _gui->Show<SurveyScreen>(GuiScreenType::Screen);
    _gui->Close<RateUsScreen>();
}

} // namespace kovar
