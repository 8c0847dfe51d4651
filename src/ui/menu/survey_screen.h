#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class Gui;
class ILocalization;
class ImageView;
class Label;

struct SurveyQuestion {
    /// The question's id in the results.
    std::string Label;
    std::string LocalizationTag = "Survey...";
    /// 0 while unanswered, else 1 to 5.
    int Answer = -1;
};

/// Asks a fixed list of questions, each answered on a scale of 1 to 5. Finishing it marks the survey passed.
class SurveyScreen final : public Component, public Injectable {
public:
    enum class Phases { Intro, Questions, Outro, LeaveWarning };

    Handle<SceneObject> WindowIntro;
    Handle<Button> ButtonStart;
    Handle<Button> ButtonExitStart;
    Handle<SceneObject> WindowQuestion;
    Handle<Label> LabelQuestion;
    Handle<Button> ButtonExitQuestions;
    /// Button i answers i + 1.
    std::vector<Handle<Button>> RatingButtons;
    /// One mark for each question, filled as far as the answers go.
    std::vector<Handle<ImageView>> Marks;
    Handle<SceneObject> WindowOutro;
    Handle<Button> ButtonFinish;
    Handle<SceneObject> WindowWarning;
    Handle<Button> ButtonWarningLeave;
    Handle<Button> ButtonWarningContinue;

    std::vector<SurveyQuestion> Questions;
    int QuestionPtr = 0;
    bool ReanswerAllowed = false;
    float InterquestionPause = 1;

    Phases Phase() const { return _phase; }
    void SetPhase(Phases phase);

    void OnClickStart() { SetPhase(Phases::Questions); }
    void OnRatingButtonClick(int index);
    void OnClickExit();
    void OnClickWarningLeave();
    void OnClickWarningContinue() { SetPhase(Phases::Questions); }

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void Update() override;

    void SwitchQuestion(int index);
    void RefreshRatingButtons();
    void DisplayProgress();
    void Finish();
    void Restart();
    Routine NextQuestion();

    Dependency<ILocalization> _localization{this};
    Dependency<Gui> _gui{this};
    Phases _phase = Phases::Intro;
    RoutineHandle _nextQuestionRoutine;
};

} // namespace kovar
