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

/// What the avatar and the flag pickers share: a tile for each option, the one worn selected at first, and Apply
/// once another is chosen.
template <class Def>
class ProfileOptionPopup : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> Atlas;
    Handle<Button> ApplyButton;
    Handle<Button> CloseButton;
    /// Builds one tile; the tiles go under ScrollviewContentRect.
    Template OptionTemplate;
    Handle<SceneObject> ScrollviewContentRect;
    std::map<CustomizationOptionButton*, const Def*> Buttons;
    const Def* Selected = nullptr;

    void Select(CustomizationOptionButton& tile);
    void ClearSelection();
    void OnOKClick();
    void OnCloseClick();

protected:
    void Wake() override { BuildUp(); }
    void Start() override;

    virtual const std::vector<Def>* Options() const = 0;
    /// The option worn now, or null.
    virtual const Def* Current() const = 0;
    virtual void Dress(CustomizationOptionButton& tile, const Def& def, bool used, bool locked) = 0;
    virtual void Equip(const Def& def) = 0;
    /// Logged when Apply finds nothing chosen.
    virtual std::string_view NothingChosen() const = 0;
    virtual void BeforeTiles() {}

    Dependency<Gui> _gui{this};
    Dependency<ISharedLogic> _sharedLogic{this};
};

/// Chooses the avatar that the player wears.
class AvatarSelectionPopup final : public ProfileOptionPopup<PlayerAvatarDef> {
private:
    const std::vector<PlayerAvatarDef>* Options() const override { return _playerAvatarDefs.Get(); }
    const PlayerAvatarDef* Current() const override;
    void Dress(CustomizationOptionButton& tile, const PlayerAvatarDef& def, bool used, bool locked) override;
    void Equip(const PlayerAvatarDef& def) override;
    std::string_view NothingChosen() const override { return "ЧТО-ТО ПОШЛО НЕ ТАК ПРИ ВЫБОРЕ АВАТАРА"; }

    Dependency<DefList<PlayerAvatarDef>> _playerAvatarDefs{this};
};

/// Chooses the flag that the player shows.
class FlagSelectionPopup final : public ProfileOptionPopup<PlayerFlagDef> {
private:
    const std::vector<PlayerFlagDef>* Options() const override { return _playerFlagDefs.Get(); }
    const PlayerFlagDef* Current() const override;
    void Dress(CustomizationOptionButton& tile, const PlayerFlagDef& def, bool used, bool locked) override;
    void Equip(const PlayerFlagDef& def) override;
    std::string_view NothingChosen() const override { return "ЧТО-ТО ПОШЛО НЕ ТАК ПРИ ВЫБОРЕ ФЛАГА"; }
    void BeforeTiles() override;

    Dependency<DefList<PlayerFlagDef>> _playerFlagDefs{this};
};

} // namespace kovar
