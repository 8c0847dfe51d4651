#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class ILocalization;
class ISharedLogic;
class ImageView;
class Label;

/// The player's name on the menu, following the profile.
class PlayerInfo final : public Component, public Injectable {
public:
    Handle<Label> PlayerNameLabel;

private:
    void Wake() override { BuildUp(); }
    void Start() override;

    Dependency<ISharedLogic> _sharedLogic{this};
};

/// The player's league and the way through it, following the ladder.
class PlayerLadderProgressView final : public Component, public Injectable {
public:
    Handle<Label> LeagueLabel;
    /// Its fill is the share of the league's rating band that the player has passed.
    Handle<ImageView> Progressbar;
    Handle<SceneObject> UnclaimedIcon;
    Handle<Label> UnclaimedLabel;

    void UpdateView();

private:
    void Wake() override;
    void OnEnable() override { UpdateView(); }

    Dependency<ILocalization> _localization{this};
    Dependency<ISharedLogic> _sharedLogic{this};
};

} // namespace kovar
