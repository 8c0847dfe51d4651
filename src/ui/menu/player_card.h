#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class ILocalization;
class ISharedLogic;
class ImageView;
class Label;
class PlayerAvatarView;
class SpriteAtlas;

/// The player's avatar, name and flag on the menu, following the profile.
class PlayerInfo final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> FlagsAtlas;
    Handle<PlayerAvatarView> PlayerAvatar;
    Handle<Label> PlayerNameLabel;
    Handle<ImageView> PlayerFlagIcon;
    /// Each may be null; the menu's card leaves them out.
    Handle<Label> VictoryCount;
    Handle<Label> DefeatCount;

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnDestroy() override;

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
    /// May be null.
    Handle<ImageView> LeagueIcon;
    std::shared_ptr<SpriteAtlas> LeagueIcons;

    void UpdateView();

private:
    void Wake() override;
    void OnEnable() override { UpdateView(); }
    void OnDestroy() override;

    Dependency<ILocalization> _localization{this};
    Dependency<ISharedLogic> _sharedLogic{this};
};

} // namespace kovar
