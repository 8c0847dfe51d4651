#pragma once

#include "engine/canvas/pointer.h"
#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/identity_defs.h"

#include <map>
#include <vector>

namespace kovar {

class Button;
class Gui;
class ILocalization;
class ISharedLogic;
class ImageView;
class InputField;
class Label;
class PlayerIdentity;
class SharedTime;
class SpriteAtlas;
class StorageModule;

namespace ProfileLooks {

/// White where the text is not an HTML colour.
Color ParseColor(std::string_view html);
/// Not owned and not a default one.
bool IsLocked(const StorageModule* storage, const std::string& id, bool isDefault);

} // namespace ProfileLooks

/// A tile of a picker: a picture on a background, with marks for the chosen, the worn and the locked one.
class CustomizationOptionButton final : public Component {
public:
    Handle<ImageView> BackgroundImage;
    Handle<ImageView> IconImage;
    Handle<SceneObject> LockMark;
    Handle<SceneObject> SelectionMark;
    Handle<SceneObject> UsageMark;
    /// Raised by a click, unless the tile is locked.
    Event<CustomizationOptionButton&> OnClick;

    void Init(const SpritePtr& icon, const SpritePtr& background, bool isUsed, bool isLocked);
    /// Keeps the template's background.
    void Init(const SpritePtr& icon, bool isUsed, bool isLocked);
    void SetIconColor(Color color);
    void SetBackgroundColor(Color color);
    void SetIsSelected(bool selected);
    void SetIsUsed(bool used);
    void SetIsLocked(bool locked);
    bool IsLocked() const { return _isLocked; }
    void Click();

private:
    bool _isLocked = false;
};

/// An avatar: a tinted picture over a tinted background.
class PlayerAvatarView final : public Component, public Injectable {
public:
    Event<const PlayerAvatarDef&> OnClick;
    std::shared_ptr<SpriteAtlas> AvatarsAtlas;
    Handle<ImageView> Foreground;
    Handle<ImageView> Background;
    /// May be null.
    Handle<SceneObject> LockIcon;
    Handle<SceneObject> SelectedMark;

    const PlayerAvatarDef* Avatar() const { return _avatar; }
    void SetAvatar(const PlayerAvatarDef* avatar);
    bool Locked() const;
    void SetSelected(bool selected);
    void Click();

private:
    void Wake() override { BuildUp(); }
    const StorageModule* Storage() const;

    Dependency<ISharedLogic> _sharedLogic{this};
    const PlayerAvatarDef* _avatar = nullptr;
};

/// Changes the player's name, at most once in the cooldown.
class ChangeNamePopup final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> AvatarAtlas;
    Handle<Label> PlayerNameLabel;
    Handle<InputField> InputField;
    Handle<Label> InputPlaceholderText;
    Handle<Label> RenameRuleHintLabel;
    Handle<Button> ApplyButton;
    Handle<Button> OkButton;
    Handle<Button> CloseButton;
    Handle<ImageView> IconImage;
    int MaxNameLength = 10;
    std::string NameLengthLocalizationKey = "NameLengthRule";

    void OnApplyClick();
    void OnCloseClick();
    void OnInputChanged(const std::string& text);

private:
    void Wake() override;
    void OnEnable() override;
    PlayerIdentity* Identity() const;

    Dependency<ILocalization> _localization{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<Gui> _gui{this};
    Dependency<SharedTime> _sharedTime{this};
};

/// Chooses the avatar that the player wears.
class AvatarSelectionPopup final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> AvatarAtlas;
    Handle<Button> ApplyButton;
    Handle<Button> CloseButton;
    /// Builds one tile; the tiles go under ScrollviewContentRect.
    Template AvatarButtonTemplate;
    Handle<SceneObject> ScrollviewContentRect;
    std::map<CustomizationOptionButton*, const PlayerAvatarDef*> AvatarsButtons;
    const PlayerAvatarDef* SelectedAvatar = nullptr;

    void Select(CustomizationOptionButton& tile);
    void ClearSelection();
    void OnOKClick();
    void OnCloseClick();

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    const PlayerAvatarDef* Current() const;

    Dependency<Gui> _gui{this};
    Dependency<DefList<PlayerAvatarDef>> _playerAvatarDefs{this};
    Dependency<ISharedLogic> _sharedLogic{this};
};

/// Chooses the flag that the player shows.
class FlagSelectionPopup final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> FlagsAtlas;
    Handle<Button> ApplyButton;
    Handle<Button> CloseButton;
    Template BannerButtonTemplate;
    Handle<SceneObject> ScrollviewContentRect;
    std::map<CustomizationOptionButton*, const PlayerFlagDef*> FlagsButtons;
    const PlayerFlagDef* SelectedFlag = nullptr;

    void Select(CustomizationOptionButton& tile);
    void ClearSelection();
    void OnOKClick();
    void OnCloseClick();

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    const PlayerFlagDef* Current() const;

    Dependency<Gui> _gui{this};
    Dependency<DefList<PlayerFlagDef>> _playerFlagDefs{this};
    Dependency<ISharedLogic> _sharedLogic{this};
};

} // namespace kovar
