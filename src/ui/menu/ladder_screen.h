#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/ladder_defs.h"

#include <array>
#include <string>
#include <vector>

namespace kovar {

class Button;
class ChooseRewardPopup;
class Gui;
class IGui;
class ILocalization;
class ISharedLogic;
class ImageView;
class Label;
class LadderModule;
class Purchaser;
class ScrollView;
class SharedTime;
class SpriteAtlas;

/// The share of a league's band that `rating` has passed: 0 to 1, and 0 when the band is empty.
float LeagueProgress(const LadderLeagueDef& league, int rating);

enum class LadderRewardStatus { Locked = 0, Available = 1, Owned = 2, Vault = 3 };

/// A prize tile. A click describes the prize in a hint.
class LadderRewardElement final : public Component, public Injectable {
public:
    /// The backdrop for each rarity, Regular first.
    static const std::array<Color, 5> RarityToColor;

    /// The screen that notes the hint as its dialog; may be null.
    Handle<class LadderScreen> Screen;
    std::shared_ptr<SpriteAtlas> SpriteAtlas;
    Handle<ImageView> Icon;
    Handle<ImageView> OwnedTick;
    Handle<ImageView> VaultBorder;
    Handle<ImageView> Background;
    /// May be null.
    Handle<Label> NameLabel;
    bool ShowDescription = true;

    const ItemDef* ItemDef() const { return _itemDef; }
    void SetItemDef(const kovar::ItemDef& item);
    void SetStatus(LadderRewardStatus status);
    void OnClick();

private:
    void Wake() override { BuildUp(); }

    Dependency<ILocalization> _localization{this};
    Dependency<Gui> _gui{this};
    const kovar::ItemDef* _itemDef = nullptr;
};

/// The rating at the end of a league.
class LadderMarkElement final : public Component {
public:
    Handle<Label> Amount;

    void SetAmount(int amount);
};

/// The header of a group of leagues, as wide as its leagues.
class LadderLeagueGroupScreenElement final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> IconsDatabase;
    Handle<Label> Name;
    Handle<ImageView> Icon;
    Handle<ImageView> Background;
    float OneLeagueSizeInPixels = 500;
    float LastLeagueGroupAdditionalSize = 100;

    void Init(const LadderLeagueGroupDef& groupDef, const std::string& currentSeasonId);

private:
    void Wake() override { BuildUp(); }

    Dependency<ILocalization> _localization{this};
    Dependency<DefList<LadderLeagueDef>> _ladderLeagueDef{this};
};

/// A league of the strip: its progress, and its two prizes until one is claimed.
class LadderLeagueScreenElement final : public Component, public Injectable {
public:
    Handle<class LadderScreen> Screen;
    Handle<ImageView> Progressbar;
    // Each may be null.
    Handle<Label> LeagueNameLabel;
    Handle<Label> MaxRatingLabel;
    Handle<LadderRewardElement> PrizeAAvailable;
    Handle<LadderRewardElement> PrizeBAvailable;
    Handle<LadderRewardElement> PrizeChosen;
    Handle<LadderRewardElement> PrizeVault;
    /// The claim buttons sit inside it, so that a claimed league offers no second claim.
    Handle<SceneObject> AvailablePrizesContainer;
    Handle<SceneObject> ReceivedPrizesContainer;
    Handle<Button> ClaimButton;
    Handle<Button> ClaimButtonRect;
    /// May be null.
    Handle<SceneObject> RewardIsUnreached;
    /// The prize dialog that this row opened; null once it is gone.
    Handle<ChooseRewardPopup> ChooseRewardPopup;

    const LadderLeagueDef* Def() const { return _def; }
    void Init(const LadderLeagueDef& def);
    void UpdateView();
    void OnClickClaim();
    void OnChooseA(bool vaultPassPurchase);
    void OnChooseB(bool vaultPassPurchase);
    void TryUnsubscribeFromPopUp();

private:
    void Wake() override;
    void OnDestroy() override;
    void OnRatingChanged() { UpdateView(); }
    void Choose(const std::string& option, const std::string& prize, bool vaultPassPurchase);
    const kovar::ItemDef& Item(const std::string& id) const;
    Handle<LadderModule> Ladder() const;

    Dependency<IGui> _gui{this};
    Dependency<ILocalization> _localization{this};
    Dependency<DefDict<kovar::ItemDef>> _items{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    const LadderLeagueDef* _def = nullptr;
};

/// The time left in the season, and a fill that drains over it.
class LadderSeasonTimer final : public Component, public Injectable {
public:
    Handle<Label> RemainTimeLabel;
    Handle<ImageView> Image;
    std::string DateFormatDaysKey = "LadderDateFormatDays";
    std::string DateFormatHoursKey = "LadderDateFormatHours";
    std::string SeasonEndsLabelKey = "LadderSeasonEndsLabel";

    void Refresh();

private:
    void Wake() override { BuildUp(); }
    void Update() override;

    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<SharedTime> _sharedTime{this};
    Dependency<ILocalization> _localization{this};
};

/// The vault: locked, with the prizes that wait in it, or open.
class LadderVault final : public Component, public Injectable {
public:
    Handle<ImageView> VaultBackground;
    Handle<Label> VaultModeLabel;
    Handle<Label> VaultItemsRizuruv;
    Handle<SceneObject> UnlockVaultBlock;
    Color LockedVaultColor;
    Color UnlockedVaultColor;

    void UpdateView();

private:
    void Wake() override;
    void OnDestroy() override;

    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<ILocalization> _localization{this};
};

/// Moves the ladder on to the next season once this one has run out, and tells the player in the menu.
class LadderNotifications final : public Component, public Injectable {
private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRatingReset();

    Dependency<ILocalization> _localization{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<SharedTime> _sharedTime{this};
};

/// The season as one scrolling strip: a header for each group of leagues, a row and a rating mark for each league,
/// and the vault.
class LadderScreen final : public Component, public Injectable {
public:
    Handle<Button> BackButton;
    Handle<Button> UnlockVaultButton;
    /// Each builds one part of the strip under its parent: a league row, a rating mark, a group header.
    Template LadderLeagueScreenElementTemplate;
    Handle<SceneObject> LeaguesParent;
    Template LadderMarkElementTemplate;
    Handle<SceneObject> MarksParent;
    Template LadderLeagueGroupScreenElementTemplate;
    Handle<SceneObject> GroupsParent;
    /// Stays the last child of the leagues' parent.
    Handle<SceneObject> EndSpacing;
    Handle<ScrollView> ScrollRect;
    Handle<Label> VaultHintLabel;

    /// What the last rebuild made.
    std::vector<Handle<SceneObject>> Elements;
    /// The popup that this screen opened last; null once it is gone.
    Handle<SceneObject> DialogWindow;

    void OnCloseClick();
    void UnlockVault();
    void RebuildView();
    void UpdateScroll();

private:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnVaultUnlock();
    void RemoveElementsFromOldSeason();
    Handle<LadderModule> Ladder() const;

    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<Gui> _gui{this};
    Dependency<Purchaser> _purchaser{this};
    bool _initialized = false;
};

} // namespace kovar
