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
#include "ui/framework/kit/theme.h"

#include <algorithm>

namespace kovar {
namespace {

void Subscribe(const Handle<Button>& button, SurveyScreen& screen, void (SurveyScreen::*handler)()) {
    if (button) {
        button->Clicked.Subscribe(&screen, handler);
    }
}

void Show(const Handle<SceneObject>& window, bool shown) {
    if (window) {
        window->SetActive(shown);
    }
}

} // namespace

void SurveyScreen::Start() {
    Subscribe(ButtonStart, *this, &SurveyScreen::OnClickStart);
    Subscribe(ButtonFinish, *this, &SurveyScreen::OnClickExit);
    Subscribe(ButtonExitStart, *this, &SurveyScreen::OnClickExit);
    Subscribe(ButtonExitQuestions, *this, &SurveyScreen::OnClickExit);
    Subscribe(ButtonWarningLeave, *this, &SurveyScreen::OnClickWarningLeave);
    Subscribe(ButtonWarningContinue, *this, &SurveyScreen::OnClickWarningContinue);
    for (std::size_t index = 0; index < RatingButtons.size(); ++index) {
        if (RatingButtons[index]) {
            RatingButtons[index]->Clicked.Subscribe(this,
                                                    [this, index] { OnRatingButtonClick(static_cast<int>(index)); });
        }
    }
    Restart();
}

void SurveyScreen::Update() {
    if (Input::WentDown(KeyCode::Escape) && !_gui->AnyVisibleDialog()) {
        Input::Consume(KeyCode::Escape);
        OnClickExit();
    }
}

void SurveyScreen::SetPhase(Phases phase) {
    _phase = phase;
    Show(WindowIntro, phase == Phases::Intro);
    Show(WindowQuestion, phase == Phases::Questions);
    Show(WindowOutro, phase == Phases::Outro);
    Show(WindowWarning, phase == Phases::LeaveWarning);
}

void SurveyScreen::SwitchQuestion(int index) {
    QuestionPtr = index;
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
        if (const Handle<ImageView> face =
                RatingButtons[index] ? RatingButtons[index]->Object().GetComponent<ImageView>() : nullptr) {
            const bool filled = answer <= 0 || static_cast<int>(index) + 1 == answer;
            face->Tint = filled ? Colors::White : Colors::White.WithAlpha(0.35f);
        }
    }
}

void SurveyScreen::DisplayProgress() {
    const auto answered =
        std::ranges::count_if(Questions, [](const SurveyQuestion& question) { return question.Answer > 0; });
    for (std::size_t index = 0; index < Marks.size(); ++index) {
        if (Marks[index]) {
            Marks[index]->Tint = static_cast<long>(index) < answered ? Theme::Accent : Theme::Line;
        }
    }
}

void SurveyScreen::OnRatingButtonClick(int index) {
    if (index < 0 || index >= static_cast<int>(RatingButtons.size()) || QuestionPtr < 0 ||
        QuestionPtr >= static_cast<int>(Questions.size())) {
        return;
    }
    SurveyQuestion& question = Questions[static_cast<std::size_t>(QuestionPtr)];
    if (question.Answer >= 1) {
        return; // the first answer counts
    }
    question.Answer = index + 1;
    RefreshRatingButtons();
    DisplayProgress();
    _nextQuestionRoutine = StartRoutine(NextQuestion());
}

Routine SurveyScreen::NextQuestion() {
    co_await WaitSeconds{InterquestionPause};
    if (QuestionPtr + 1 < static_cast<int>(Questions.size())) {
        SwitchQuestion(QuestionPtr + 1);
    } else {
        Finish();
    }
}

void SurveyScreen::Finish() {
    SetPhase(Phases::Outro);
    SharedLogicCommand::AnalyticsModule::SetSurveyPassed(true);
    if (Platform::Current().IsDebugBuild || Platform::Current().IsEditor || NetHeadlessUtils::IsDedicatedServer()) {
        Console::Warning("SKIPPING SENDING SURVEY RESULTS IN DEBUG MODE");
        return;
    }
    std::vector<SurveyAnswer> answers;
    for (const SurveyQuestion& question : Questions) {
        answers.push_back({.Label = question.Label, .Answer = question.Answer});
    }
    AnalyticsUtils::SendSurveyResults(answers);
}

void SurveyScreen::OnClickExit() {
    if (_phase == Phases::Outro) {
        Restart();
        _gui->GoBack();
    } else {
        SetPhase(Phases::LeaveWarning);
    }
}

void SurveyScreen::OnClickWarningLeave() {
    Restart();
    _gui->GoBack();
}

void SurveyScreen::Restart() {
    _nextQuestionRoutine.Stop();
    QuestionPtr = 0;
    for (SurveyQuestion& question : Questions) {
        question.Answer = 0;
    }
    SwitchQuestion(0);
    DisplayProgress();
    RefreshRatingButtons();
    SetPhase(Phases::Intro);
}

} // namespace kovar
