/*
 * Shows avatars and flags as tiles and lets the player pick one or change the name. A picker
 * builds its tiles once in Start and maps each to its definition; a tile's click leads to Select,
 * which stores the choice and sets the Apply button, and OnOKClick hands the choice to Equip. The
 * player's identity is only read here: changes go out as shared logic commands, and the popup
 * closes right after sending one. Ownership in storage decides what is locked, both for the tiles
 * and for the standalone avatar view.
 */
#include "ui/menu/profile_popups.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/core/utf8.h"
#include "foundation/helpers/color_unitls.h"
#include "foundation/localization/localization.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/player_identity.h"
#include "sharedlogic/modules/storage_module.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"

namespace kovar {
namespace {

SpritePtr SpriteFrom(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name) {
    return atlas ? SpriteAtlasUtils::GetCachedSprite(*atlas, name) : nullptr;
}

void SetUsable(const Handle<Button>& button, bool usable) {
    if (button) {
        button->Interactable = usable;
    }
}

/// Makes the tile of each row under `parent`, in the rows' order.
template <class Def, class Init>
void MakeTiles(const Template& build, SceneObject* parent, const std::vector<Def>& defs, Init init) {
    for (const Def& def : defs) {
        SceneObject& object = Instantiate(build, parent);
        // Named before init runs, because a flag tile's Dress logs this name.
        object.SetName("Buttons - " + def.Id);
        // The template must carry a CustomizationOptionButton, since the result is dereferenced
        // unchecked.
        CustomizationOptionButton* tile = object.GetComponent<CustomizationOptionButton>().Get();
        init(*tile, def);
    }
}

} // namespace

Color ProfileLooks::ParseColor(std::string_view html) {
    Color color = Colors::White;
    if (!ColorUnitls::TryParseHtmlString(html, color)) {
        // Makes a string that cannot be parsed come out white, whatever the parser left in the
        // variable.
        color = Colors::White;
    }
    return color;
}

bool ProfileLooks::IsLocked(const StorageModule* storage, const std::string& id, bool isDefault) {
    // A default item is never locked. With no storage at hand, everything else is.
    return !isDefault && !(storage && storage->UserHasItem(id));
}

// Tile

void CustomizationOptionButton::Init(const SpritePtr& icon, const SpritePtr& background, bool isUsed, bool isLocked) {
    if (BackgroundImage) {
        BackgroundImage->Source = background;
    }
    // The shorter overload does not touch the background, so a tile set up through it alone keeps
    // the one from its template.
    Init(icon, isUsed, isLocked);
}

void CustomizationOptionButton::Init(const SpritePtr& icon, bool isUsed, bool isLocked) {
    if (IconImage) {
        IconImage->Source = icon;
    }
    SetIsSelected(false);
    SetIsUsed(isUsed);
    SetIsLocked(isLocked);
}

void CustomizationOptionButton::SetIconColor(Color color) {
    if (IconImage) {
        IconImage->Tint = color;
    }
}

void CustomizationOptionButton::SetBackgroundColor(Color color) {
    if (BackgroundImage) {
        BackgroundImage->Tint = color;
    }
}

void CustomizationOptionButton::SetIsSelected(bool selected) {
    SetShown(SelectionMark, selected);
}

void CustomizationOptionButton::SetIsUsed(bool used) {
    SetShown(UsageMark, used);
}

void CustomizationOptionButton::SetIsLocked(bool locked) {
    // Kept apart from the mark because Click decides by it, even on a tile that has no lock
    // picture.
    _isLocked = locked;
    SetShown(LockMark, locked);
}

void CustomizationOptionButton::Click() {
    if (!_isLocked) {
        OnClick.Raise(*this);
    }
}

// Avatar

const StorageModule* PlayerAvatarView::Storage() const {
    return _sharedLogic ? _sharedLogic->GetModule<StorageModule>().Get() : nullptr;
}

void PlayerAvatarView::SetAvatar(const PlayerAvatarDef* avatar) {
    // Stored first, since Locked below works from it. A null avatar makes Click do nothing and
    // leaves the pictures as they were.
    _avatar = avatar;
    if (!avatar) {
        return;
    }
    if (Foreground) {
        Foreground->Source = SpriteFrom(AvatarsAtlas, avatar->Foreground);
        Foreground->Tint = ProfileLooks::ParseColor(avatar->ForegroundColor);
    }
    if (Background) {
        Background->Source = SpriteFrom(AvatarsAtlas, avatar->Background);
        Background->Tint = ProfileLooks::ParseColor(avatar->BackgroundColor);
    }
    SetShown(LockIcon, Locked());
}

bool PlayerAvatarView::Locked() const {
    // Looked up in storage at each call, so a click follows what the player owns at that moment.
    return _avatar && ProfileLooks::IsLocked(Storage(), _avatar->Id, _avatar->IsDefault);
}

void PlayerAvatarView::SetSelected(bool selected) {
    SetShown(SelectedMark, selected);
}

void PlayerAvatarView::Click() {
    if (_avatar && !Locked()) {
        OnClick.Raise(*_avatar);
    }
}

// Name

PlayerIdentity* ChangeNamePopup::Identity() const {
    return _sharedLogic ? _sharedLogic->GetModule<PlayerIdentity>().Get() : nullptr;
}

void ChangeNamePopup::Wake() {
    BuildUp();
    if (ApplyButton) {
        ApplyButton->Clicked.Subscribe(this, &ChangeNamePopup::OnApplyClick);
    }
    // Both buttons merely close the popup; OkButton stands in for ApplyButton when renaming is not
    // allowed.
    for (const Handle<Button>& button : {CloseButton, OkButton}) {
        if (button) {
            button->Clicked.Subscribe(this, &ChangeNamePopup::OnCloseClick);
        }
    }
    if (InputField) {
        InputField->CharacterLimit = MaxNameLength;
        InputField->ValueChanged.Subscribe(this, &ChangeNamePopup::OnInputChanged);
    }
}

void ChangeNamePopup::OnEnable() {
    if (InputField) {
        InputField->SetText("");
    }
    // Set directly, so it does not depend on the field reporting the cleared text to
    // OnInputChanged.
    SetUsable(ApplyButton, false);
    const PlayerIdentity* identity = Identity();
    if (identity && PlayerNameLabel) {
        PlayerNameLabel->Text = identity->PlayerName.Value();
    }
    if (identity && IconImage) {
        const PlayerAvatarDef* avatar = identity->Avatar.Value();
        IconImage->Source = avatar ? SpriteFrom(AvatarAtlas, avatar->Foreground) : nullptr;
        IconImage->Tint = avatar ? ProfileLooks::ParseColor(avatar->ForegroundColor) : Colors::White;
    }
    if (InputPlaceholderText) {
        // The hint, the field's limit and the cut in OnApplyClick all use MaxNameLength, which
        // keeps them in agreement.
        InputPlaceholderText->Text = _localization->Format(NameLengthLocalizationKey, MaxNameLength);
    }
    // A missing identity or clock counts as not being allowed. The answer is worked out once per
    // showing, and exactly one of Apply and OK is then shown.
    const bool can = identity && _sharedTime && identity->CanChangeName(_sharedTime->Now());
    SetShown(ApplyButton, can);
    SetShown(OkButton, !can);
    if (InputField) {
        InputField->Interactable = can;
    }
    SetShown(RenameRuleHintLabel, !can);
}

void ChangeNamePopup::OnInputChanged(const std::string& text) {
    SetUsable(ApplyButton, !text.empty());
}

void ChangeNamePopup::OnApplyClick() {
    std::string text = InputField ? InputField->Text() : std::string();
    // Measured through Utf8 because size() counts bytes: a Cyrillic name of four letters has a
    // size of 8. A name of exactly the maximum length goes through uncut.
    if (Utf8::Length(text) > static_cast<std::size_t>(MaxNameLength)) {
        text = Utf8::Truncate(text, static_cast<std::size_t>(MaxNameLength));
    }
    SharedLogicCommand::PlayerIdentity::SetPlayerName(text);
    OnCloseClick();
}

void ChangeNamePopup::OnCloseClick() {
    _gui->Close(Object());
}

// The pickers

template <class Def>
void ProfileOptionPopup<Def>::Start() {
    if (ApplyButton) {
        ApplyButton->Clicked.Subscribe(this, &ProfileOptionPopup::OnOKClick);
    }
    if (CloseButton) {
        CloseButton->Clicked.Subscribe(this, &ProfileOptionPopup::OnCloseClick);
    }
    // Done before the options are fetched, so a popup that finds none and returns early keeps
    // Apply unusable.
    SetUsable(ApplyButton, false);
    const StorageModule* storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>().Get() : nullptr;
    const Def* current = Current();
    const std::vector<Def>* options = Options();
    if (!options) {
        return;
    }
    BeforeTiles();
    MakeTiles(OptionTemplate, ScrollviewContentRect.Get(), *options,
              [&](CustomizationOptionButton& tile, const Def& def) {
                  // The entry must exist before Select runs, as Select finds the definition
                  // through it. It points into the options list, which therefore has to stay in
                  // place while the popup is in use.
                  Buttons[&tile] = &def;
                  const bool used = current && def.Id == current->Id;
                  Dress(tile, def, used, ProfileLooks::IsLocked(storage, def.Id, def.IsDefault));
                  tile.OnClick.Subscribe(this, &ProfileOptionPopup::Select);
                  // Comes after Dress, whose Init clears the selection mark. The option in use
                  // thus starts out selected, with Apply still unusable.
                  if (used) {
                      Select(tile);
                  }
              });
}

template <class Def>
void ProfileOptionPopup<Def>::ClearSelection() {
    for (const auto& [tile, def] : Buttons) {
        tile->SetIsSelected(false);
    }
}

template <class Def>
void ProfileOptionPopup<Def>::Select(CustomizationOptionButton& tile) {
    ClearSelection();
    tile.SetIsSelected(true);
    Selected = Buttons[&tile];
    const Def* current = Current();
    // Apply is offered only for a real change: picking the option already in use turns it off
    // again. With no current option, any choice will do.
    SetUsable(ApplyButton, Selected && (!current || Selected->Id != current->Id));
}

template <class Def>
void ProfileOptionPopup<Def>::OnOKClick() {
    // With nothing selected there is only a warning, and the popup closes all the same.
    if (Selected) {
        Equip(*Selected);
    } else {
        Console::Warning("{}", NothingChosen());
    }
    OnCloseClick();
}

template <class Def>
void ProfileOptionPopup<Def>::OnCloseClick() {
    _gui->Close(Object());
}

// The members are defined in this source file, so each definition type needs its instantiation
// here; a picker for a third type would need another line.
template class ProfileOptionPopup<PlayerAvatarDef>;
template class ProfileOptionPopup<PlayerFlagDef>;

const PlayerAvatarDef* AvatarSelectionPopup::Current() const {
    const Handle<PlayerIdentity> identity = _sharedLogic ? _sharedLogic->GetModule<PlayerIdentity>() : nullptr;
    // Null when there is no identity; no tile is then marked as used or selected at the start.
    return identity ? identity->Avatar.Value() : nullptr;
}

void AvatarSelectionPopup::Dress(CustomizationOptionButton& tile, const PlayerAvatarDef& def, bool used, bool locked) {
    tile.Init(SpriteFrom(Atlas, def.Foreground), SpriteFrom(Atlas, def.Background), used, locked);
    // Init sets only the pictures and marks, so the tints are applied separately.
    tile.SetIconColor(ProfileLooks::ParseColor(def.ForegroundColor));
    tile.SetBackgroundColor(ProfileLooks::ParseColor(def.BackgroundColor));
}

void AvatarSelectionPopup::Equip(const PlayerAvatarDef& def) {
    SharedLogicCommand::PlayerIdentity::EquipAvatar(def.Id);
}

const PlayerFlagDef* FlagSelectionPopup::Current() const {
    const Handle<PlayerIdentity> identity = _sharedLogic ? _sharedLogic->GetModule<PlayerIdentity>() : nullptr;
    return identity ? identity->Flag.Value() : nullptr;
}

void FlagSelectionPopup::BeforeTiles() {
    // Start calls this once before building the tiles, so the heading precedes the lines that
    // Dress logs for the flags.
    Console::Warning("КОЛЛЕКЦИЯ ФЛАГОВ:");
}

void FlagSelectionPopup::Dress(CustomizationOptionButton& tile, const PlayerFlagDef& def, bool used, bool locked) {
    // A flag has no background of its own, hence the shorter Init.
    tile.Init(SpriteFrom(Atlas, def.Sprite), used, locked);
    Console::Warning("ФЛАГ: {} - КНОПКА: {}", def.Id, tile.Object().Name());
}

void FlagSelectionPopup::Equip(const PlayerFlagDef& def) {
    SharedLogicCommand::PlayerIdentity::EquipFlag(def.Id);
}

} // namespace kovar
