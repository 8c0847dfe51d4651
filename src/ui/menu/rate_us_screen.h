#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <vector>

namespace kovar {

class Button;
class Gui;
class ImageView;
class KovarConfig;

class RatingButton;

/// Raised with the button that was clicked.
using RatingButtonEvent = Event<RatingButton&>;

/// A star or a number of a rating: filled or not.
class RatingButton final : public Component {
public:
    /// Each may be null.
    Handle<ImageView> Image;
    Handle<ImageView> GradientTop;
    Handle<ImageView> GradientBack;
    SpritePtr SpriteFilled;
    SpritePtr SpriteUnfilled;
    Color ColorFilled;
    Color ColorUnfilled;
    RatingButtonEvent OnClick;

    void SetFilled(bool filled);
    void Click() { OnClick.Raise(*this); }
};

/// Asks for one to five stars; a five goes to the store page and the others are offered the survey.
class RateUsScreen final : public Component, public Injectable {
public:
    enum class Phases { Main = 0, Outro = 1, Additional = 2 };

    Handle<Button> ButtonExit;
    Handle<SceneObject> BodyMain;
    std::vector<Handle<RatingButton>> RatingButtons;
    Handle<SceneObject> BodyOutro;
    Handle<Button> ButtonFinish;
    Handle<SceneObject> BodyAdditional;
    Handle<Button> ButtonAdditionalLeave;
    Handle<Button> ButtonAdditionalContinue;

    int Rating() const { return _rating; }
    Phases Phase() const { return _phase; }

    void OnRatingButtonClick(RatingButton& button);
    void OnExitClick();
    void OnAdditionalContinueClick();

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void Update() override;
    void SetPhase(Phases phase);
    void ShowStars(int rating);
    Routine FinishRoutine();
    /// The application's store page, a setting; empty for none.
    std::string marketURL() const;

    Dependency<Gui> _gui{this};
    Dependency<KovarConfig> _config{this};
    int _rating = 0;
    Phases _phase = Phases::Main;
};

} // namespace kovar
