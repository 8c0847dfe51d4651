#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <vector>

namespace kovar {

class Button;
class Gui;
class ILocalization;
class ImageView;
class Label;
class RatingButton;

struct SurveyQuestion {
    /// The question's id in the results.
    std::string Label;
    std::string LocalizationTag = "Survey...";
    /// 0 while unanswered, else 1 to 5.
    int Answer = -1;
};

/// How far the answers go: a mark for each question, and between two marks a connector that fills once both are.
class SurveyScreenQuestionRizuruv final : public Component {
public:
    SpritePtr SpriteFilled;
    SpritePtr SpriteUnfilled;
    Color ColorFilled;
    Color ColorUnfilled;
    std::vector<Handle<ImageView>> Elements;
    std::vector<Handle<ImageView>> Connectors;

    /// Nothing filled.
    void Init();
    /// The first `number` marks filled, clamped to the marks there are, and the connectors between them.
    void Display(int number);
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
    std::vector<Handle<RatingButton>> RatingButtons;
    Handle<SurveyScreenQuestionRizuruv> QeustionRizuruv;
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
    /// Answers the question shown, unless it has its answer.
    void OnRatingButtonClick(RatingButton& button);
    void OnClickExit();
    /// Shown only in the outro, so it leaves.
    void OnClickFinish() { OnClickExit(); }
    void OnClickWarningLeave();
    void OnClickWarningContinue() { SetPhase(Phases::Questions); }

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void Update() override;

    void SwitchQuestion(int index);
    void RefreshRatingButtons();
    /// The questions with an answer.
    int AwnswersTotal() const;
    void FinishSurvey();
    void Restart();
    Routine NextQuestion();

    Dependency<ILocalization> _localization{this};
    Dependency<Gui> _gui{this};
    Phases _phase = Phases::Intro;
    RoutineHandle _nextQuestionRoutine;
};

} // namespace kovar
