/*
 * Leads the player through a survey: an intro, the questions one by one, an outro, and a warning
 * for leaving early. A click on a rating button stores the answer in the current question, updates
 * the progress display and starts a delayed NextQuestion, which moves on or finishes the survey.
 * QuestionPtr, the answers and the pending routine make up the progress, and Restart resets them
 * together, both at the start and on leaving.
 */
#include "ui/menu/survey_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/scene/platform.h"
#include "foundation/localization/localization.h"
#include "match/connection/net_headless_utils.h"
#include "metaclient/commands/shared_logic_command.h"
#include "social/analytics/analytics_utils.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/menu/rate_us_screen.h"

#include <algorithm>

namespace kovar {
namespace {

void Subscribe(const Handle<Button>& button, SurveyScreen& screen, void (SurveyScreen::*handler)()) {
    if (button) {
        button->Clicked.Subscribe(&screen, handler);
    }
}

} // namespace

void SurveyScreenQuestionRizuruv::Init() {
    Display(0);
}

void SurveyScreenQuestionRizuruv::Display(int number) {
    // Keeps the count within the elements there are, so a survey with more answers than elements
    // just shows them all filled.
    const int filled = std::clamp(number, 0, static_cast<int>(Elements.size()));
    for (std::size_t index = 0; index < Elements.size(); ++index) {
        if (Elements[index]) {
            Elements[index]->Source = static_cast<int>(index) < filled ? SpriteFilled : SpriteUnfilled;
        }
    }
    // A connector is coloured only once the element after it is filled. With 3 filled, the
    // connectors at 0 and 1 are coloured. With none filled the limit is -1, which is why the index
    // is cast to a signed type before comparing.
    for (std::size_t index = 0; index < Connectors.size(); ++index) {
        if (Connectors[index]) {
            Connectors[index]->Tint = static_cast<int>(index) < filled - 1 ? ColorFilled : ColorUnfilled;
        }
    }
}

void SurveyScreen::Start() {
    Subscribe(ButtonStart, *this, &SurveyScreen::OnClickStart);
    Subscribe(ButtonFinish, *this, &SurveyScreen::OnClickFinish);
    Subscribe(ButtonExitStart, *this, &SurveyScreen::OnClickExit);
    Subscribe(ButtonExitQuestions, *this, &SurveyScreen::OnClickExit);
    Subscribe(ButtonWarningLeave, *this, &SurveyScreen::OnClickWarningLeave);
    Subscribe(ButtonWarningContinue, *this, &SurveyScreen::OnClickWarningContinue);
    for (const Handle<RatingButton>& button : RatingButtons) {
        if (button) {
            button->OnClick.Subscribe(this, &SurveyScreen::OnRatingButtonClick);
        }
    }
    Restart();
}

void SurveyScreen::Update() {
    // While a dialog is visible the key is neither consumed nor acted on. Otherwise Escape does
    // the same as the exit buttons.
    if (Input::WentDown(KeyCode::Escape) && !_gui->AnyVisibleDialog()) {
        Input::Consume(KeyCode::Escape);
        OnClickExit();
    }
}

// The four windows are shown or hidden together from one value, so no more than one phase's window
// is up.
void SurveyScreen::SetPhase(Phases phase) {
    _phase = phase;
    SetShown(WindowIntro, phase == Phases::Intro);
    SetShown(WindowQuestion, phase == Phases::Questions);
    SetShown(WindowOutro, phase == Phases::Outro);
    SetShown(WindowWarning, phase == Phases::LeaveWarning);
}

void SurveyScreen::SwitchQuestion(int index) {
    QuestionPtr = index;
    // An index outside the list, such as 0 when there are no questions, is still stored in
    // QuestionPtr but changes nothing else. Methods that read QuestionPtr check its range
    // themselves.
    if (index < 0 || index >= static_cast<int>(Questions.size())) {
        return;
    }
    SurveyQuestion& question = Questions[static_cast<std::size_t>(index)];
    if (LabelQuestion) {
        LabelQuestion->Text = _localization->Get(question.LocalizationTag);
    }
    if (!ReanswerAllowed) {
        question.Answer = 0;
    }
    RefreshRatingButtons();
}

void SurveyScreen::RefreshRatingButtons() {
    const bool valid = QuestionPtr >= 0 && QuestionPtr < static_cast<int>(Questions.size());
    const int answer = valid ? Questions[static_cast<std::size_t>(QuestionPtr)].Answer : 0;
    for (std::size_t index = 0; index < RatingButtons.size(); ++index) {
        if (RatingButtons[index]) {
            // An unanswered question shows all the buttons filled, and an answered one only the
            // chosen button. An answer of 3 fills just the button at index 2.
            RatingButtons[index]->SetFilled(answer <= 0 || static_cast<int>(index) + 1 == answer);
        }
    }
}

int SurveyScreen::AwnswersTotal() const {
    // Zero stands for no answer, and answers count from 1.
    return static_cast<int>(
        std::ranges::count_if(Questions, [](const SurveyQuestion& question) { return question.Answer > 0; }));
}

void SurveyScreen::OnRatingButtonClick(RatingButton& button) {
    const auto found =
        std::ranges::find_if(RatingButtons, [&](const Handle<RatingButton>& each) { return each.Get() == &button; });
    if (found == RatingButtons.end()) {
        Console::Error("Как это случилось вообще?");
        return;
    }
    if (QuestionPtr < 0 || QuestionPtr >= static_cast<int>(Questions.size())) {
        return;
    }
    SurveyQuestion& question = Questions[static_cast<std::size_t>(QuestionPtr)];
    // Also covers clicks during the pause before the next question, so a second NextQuestion is
    // not started and no question is skipped.
    if (question.Answer >= 1) {
        return; // the first answer counts
    }
    // The answer is the button's place in RatingButtons counted from 1, so reordering that list
    // changes what is reported.
    question.Answer = static_cast<int>(found - RatingButtons.begin()) + 1;
    RefreshRatingButtons();
    if (QeustionRizuruv) {
        QeustionRizuruv->Display(AwnswersTotal());
    }
    // The routine is kept so that Restart can stop it.
    _nextQuestionRoutine = StartRoutine(NextQuestion());
}

Routine SurveyScreen::NextQuestion() {
    // The pause leaves the chosen button in view for a moment before the question changes.
    co_await WaitSeconds{InterquestionPause};
    // With three questions, a QuestionPtr of 1 moves on to the last one, and a QuestionPtr of 2
    // finishes the survey.
    if (QuestionPtr + 1 < static_cast<int>(Questions.size())) {
        SwitchQuestion(QuestionPtr + 1);
    } else {
        FinishSurvey();
    }
}

void SurveyScreen::FinishSurvey() {
    SetPhase(Phases::Outro);
    // Recorded before the build is checked, so the survey counts as passed even where its results
    // are not sent.
    SharedLogicCommand::AnalyticsModule::SetSurveyPassed(true);
    if (Platform::Current().IsDebugBuild || Platform::Current().IsEditor || NetHeadlessUtils::IsDedicatedServer()) {
        Console::Warning("SKIPPING SENDING SURVEY RESULTS IN DEBUG MODE");
        return;
    }
    std::vector<SurveyAnswer> answers;
    // Each question goes out with its label, in the order of the list; one without an answer would
    // be sent as 0.
    for (const SurveyQuestion& question : Questions) {
        answers.push_back({.Label = question.Label, .Answer = question.Answer});
    }
    AnalyticsUtils::SendSurveyResults(answers);
}

void SurveyScreen::OnClickExit() {
    // Once the survey is finished there is nothing to lose, so the screen closes at once. In the
    // other phases the player is warned first, and only OnClickWarningLeave goes back.
    if (_phase == Phases::Outro) {
        Restart();
        _gui->GoBack();
    } else {
        SetPhase(Phases::LeaveWarning);
    }
}

void SurveyScreen::OnClickWarningLeave() {
    // Resetting before going back leaves the screen at its intro, with no answers kept for the
    // next showing.
    Restart();
    _gui->GoBack();
}

void SurveyScreen::Restart() {
    // A pending NextQuestion has to be stopped first. Left running, it would wake after the reset
    // and move the fresh survey on to its second question, or finish it if there is only one.
    _nextQuestionRoutine.Stop();
    QuestionPtr = 0;
    // Clears the whole list, since SwitchQuestion touches no more than the question it switches
    // to.
    for (SurveyQuestion& question : Questions) {
        question.Answer = 0;
    }
    SwitchQuestion(0);
    if (QeustionRizuruv) {
        QeustionRizuruv->Init();
    }
    // SwitchQuestion returns before its own refresh when there are no questions; this call still
    // draws the buttons then.
    RefreshRatingButtons();
    SetPhase(Phases::Intro);
}

} // namespace kovar
