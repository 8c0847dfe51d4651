#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

#include <vector>

namespace kovar {

class AdsButton;
class AdsManager;
class Button;
class Gui;
class ISharedLogic;
class KovarConfig;
class Label;
class Toggle;
class UiCollectionsScreenState;

/// Where the player looks through the weapon skins and character items, equips what he owns and crafts what he lacks.
/// The menu's scene shows the stand that suits the chosen class and team.
class UiCollectionsScreen final : public Component, public Injectable {
public:
    Handle<Button> _exitButton;
    Handle<UiCollectionsScreenState> _screenState;
    Handle<Toggle> _showLockedToggle;
    /// A rewarded video for tokens, offered while its interval allows; the label tells how many.
    Handle<AdsButton> _adsExtraTokens;
    Handle<Label> _adsExtraTokensLabel;
    /// Tools for making videos, shown only in video-making mode.
    Handle<Button> _unlockAllButton;
    Handle<Button> _hideGUIButton;
    bool IsGUIHidden = false;
    /// The dialog that the screen opened last; none once it is closed.
    Handle<SceneObject> dialogWindow;

    void OnClickExit();
    void UpdateSceneState();
    void OnClickUnlockAll();
    void OnClickHideGUI();
    /// Craftable weapon skins and character items that the player does not own.
    std::vector<const ItemDef*> lockedItems() const;

protected:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnShowLockedToggle(bool on);
    void UpdateAdsExtraTokens();

    Dependency<Gui> GUI{this};
    Dependency<AdsManager> adsManager{this};
    Dependency<DefList<ItemDef>> Defs{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<KovarConfig> _kovarConfig{this};
};

} // namespace kovar
