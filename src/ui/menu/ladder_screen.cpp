/*
 * Draws the season ladder and handles its claims. LadderScreen asks LadderModule for the current
 * groups and leagues, and instantiates a header for each group and a row with a rating mark for
 * each league. A row redraws on rating and vault events, and claims through ChooseRewardPopup, or
 * directly once the vault is unlocked. Choices go out as shared logic commands, after which the
 * row reads the module's state again. Rows and tiles note the popup they opened in the screen's
 * DialogWindow, which Escape closes before the screen itself. The timer, vault and season
 * notifications read the module on their own.
 */
#include "ui/menu/ladder_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/scene/platform.h"
#include "foundation/helpers/color_unitls.h"
#include "foundation/localization/localization.h"
#include "foundation/scene_helpers/scene_utils.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "match/connection/net_headless_utils.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "social/analytics/analytics_utils.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/menu/choose_reward_popup.h"
#include "ui/menu/ladder_hint_popup.h"
#include "ui/shop/purchaser.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovar {
namespace {

// A handle can still point to an object that has been switched off, so both conditions are needed.
bool IsAlive(const Handle<SceneObject>& object) {
    return object && object->IsActive();
}

/// Analytics leave development builds alone.
void SendLadderRewardEvent(const LadderLeagueDef& league, std::string_view option, bool vaultPassPurchase) {
    if (Platform::Current().IsDebugBuild || Platform::Current().IsEditor || NetHeadlessUtils::IsDedicatedServer()) {
        return;
    }
    AnalyticsUtils::SendLadderRewardEvent(league.Season, league.Id, std::string(option), vaultPassPurchase);
}

} // namespace

float LeagueProgress(const LadderLeagueDef& league, int rating) {
    // Avoids a division by zero. A league with an empty band therefore never reads as reached,
    // whatever the rating.
    if (league.MaxRating == league.MinRating) {
        return 0;
    }
    // For a band of 1000 to 1500, a rating of 1250 gives 250 / 500 = 0.5. A rating of 900 gives
    // -0.2, clamped to 0, and 1600 gives 1.2, clamped to 1. The casts come before the division,
    // since whole numbers would lose the fraction.
    const float progress =
        static_cast<float>(rating - league.MinRating) / static_cast<float>(league.MaxRating - league.MinRating);
    return std::clamp(progress, 0.0f, 1.0f);
}

// Prize tile

const std::array<Color, 5> LadderRewardElement::RarityToColor{
    Color::Hex(0xFBFBFB), Color::Hex(0x55F413), Color::Hex(0x1991E7), Color::Hex(0xC30EE9), Color::Hex(0xF4B70F)};

void LadderRewardElement::SetItemDef(const kovar::ItemDef& item) {
    if (!_localization) {
        BuildUp(); // its row may set it before it has woken
    }
    // Only the address is kept, and OnClick reads it later, so the definition must outlive the
    // tile.
    _itemDef = &item;
    if (Icon && SpriteAtlas) {
        Icon->Source = SpriteAtlasUtils::GetCachedSprite(*SpriteAtlas, item.Icon);
    }
    if (Background) {
        // The rarity is the index into the five colours; `at` throws for a value outside 0 to 4.
        Background->Tint = RarityToColor.at(static_cast<std::size_t>(item.Rarity));
    }
    if (NameLabel) {
        NameLabel->Text = _localization->Get(item.Name);
    }
}

// Locked and Available look alike here: neither the tick nor the border is shown.
void LadderRewardElement::SetStatus(LadderRewardStatus status) {
    SetShown(OwnedTick, status == LadderRewardStatus::Owned);
    SetShown(VaultBorder, status == LadderRewardStatus::Vault);
}

void LadderRewardElement::OnClick() {
    if (!ShowDescription || !_itemDef) {
        return;
    }
    const Handle<LadderHintPopup> popup = _gui->Show<LadderHintPopup>(GuiScreenType::Overlay, false);
    if (!popup) {
        return;
    }
    // Passes on the sprite that the tile already shows, or none when the tile has no icon.
    popup->Set(_localization->Get(_itemDef->Name), _localization->Get(_itemDef->Description),
               Icon ? Icon->Source : nullptr, _itemDef->Rarity);
    // Lets the screen's Escape handling close this hint first.
    if (Screen) {
        Screen->DialogWindow = popup->Object();
    }
}

// Rating mark

void LadderMarkElement::SetAmount(int amount) {
    if (Amount) {
        Amount->Text = std::to_string(amount);
    }
}

// Group header

void LadderLeagueGroupScreenElement::Init(const LadderLeagueGroupDef& groupDef, const std::string& currentSeasonId) {
    if (!_ladderLeagueDef) {
        BuildUp(); // made under a hidden screen, it has not woken yet
    }
    const DefList<LadderLeagueDef>& rows = *_ladderLeagueDef;
    // These are positions in the whole league table, with -1 for not found. `first` and `last`
    // bound this group's rows in the season, and `seasonLast` is the season's final row.
    int first = -1;
    int last = -1;
    int seasonLast = -1;
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const LadderLeagueDef& row = rows[static_cast<std::size_t>(index)];
        if (row.Season != currentSeasonId) {
            continue;
        }
        seasonLast = index;
        if (row.GroupId == groupDef.Id) {
            first = first < 0 ? index : first;
            last = index;
        }
    }
    // Leagues at positions 4, 5 and 6 give 6 - 4 + 1 = 3 leagues, or 1500 at the default size of
    // 500. Only the two ends are counted, so a group's leagues must stand next to each other in
    // the table.
    float width = OneLeagueSizeInPixels * static_cast<float>(last - first + 1);
    // The group that holds the season's last league is widened, by default from 1500 to 1600 in
    // that example.
    if (seasonLast == last) {
        width += LastLeagueGroupAdditionalSize;
    }
    kit::Node(Object()).Width(width);

    if (Name) {
        Name->Text = _localization->Get(groupDef.Name);
    }
    if (Icon && IconsDatabase) {
        Icon->Source = SpriteAtlasUtils::GetCachedSprite(*IconsDatabase, groupDef.Icon);
    }
    Color color;
    // A colour string that cannot be parsed leaves the tint as it was.
    if (Background && ColorUnitls::TryParseHtmlString(groupDef.Color, color)) {
        Background->Tint = color;
    }
}

// League row

Handle<LadderModule> LadderLeagueScreenElement::Ladder() const {
    return _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
}

void LadderLeagueScreenElement::Wake() {
    BuildUp();
    if (ClaimButtonRect) {
        ClaimButtonRect->Clicked.Subscribe(this, &LadderLeagueScreenElement::OnClickClaim);
    }
    if (const Handle<LadderModule> ladder = Ladder()) {
        ladder->PlayerRating.Bind(this, [this] { OnRatingChanged(); });
        ladder->OnVaultUnlock.Subscribe(this, &LadderLeagueScreenElement::UpdateView);
    }
}

void LadderLeagueScreenElement::OnDestroy() {
    if (ClaimButtonRect) {
        ClaimButtonRect->Clicked.Unsubscribe(this);
    }
    if (const Handle<LadderModule> ladder = Ladder()) {
        ladder->PlayerRating.Unbind(this);
        ladder->OnVaultUnlock.Unsubscribe(this);
    }
    // The popup may outlive this row, so its events must not keep calling into it.
    TryUnsubscribeFromPopUp();
}

void LadderLeagueScreenElement::Init(const LadderLeagueDef& def) {
    // The row keeps a pointer, so the definition must stay in place for as long as the row uses
    // it.
    _def = &def;
    UpdateView();
}

const ItemDef& LadderLeagueScreenElement::Item(const std::string& id) const {
    return _items->At(id);
}

void LadderLeagueScreenElement::UpdateView() {
    const Handle<LadderModule> ladder = Ladder();
    // The rating and vault events are hooked up in Wake, so they can arrive before Init has set a
    // league.
    if (!_def || !ladder) {
        return;
    }
    const LadderLeagueState state = ladder->GetLeagueState(_def->Id);
    const float progress = LeagueProgress(*_def, ladder->PlayerRating.Value());
    if (LeagueNameLabel) {
        LeagueNameLabel->Text = _localization->Get(_def->Name);
    }
    if (MaxRatingLabel) {
        MaxRatingLabel->Text = fmt::format("{} R", _def->MaxRating);
    }
    // The progress is clamped to exactly 1 from MaxRating upwards, so this asks whether the
    // league's end is reached. The claim buttons and the unreached mark use opposite tests and
    // never show together.
    SetShown(ClaimButton, progress >= 1);
    SetShown(ClaimButtonRect, progress >= 1);
    SetShown(RewardIsUnreached, progress < 1);
    if (Progressbar) {
        Progressbar->FillAmount = progress;
    }
    // An empty ChosenPrize means that the league has not been claimed yet, so both prizes are
    // still on offer.
    if (state.ChosenPrize.empty()) {
        SetShown(AvailablePrizesContainer, true);
        SetShown(ReceivedPrizesContainer, false);
        PrizeAAvailable->SetItemDef(Item(_def->PrizeA));
        PrizeAAvailable->SetStatus(LadderRewardStatus::Available);
        PrizeBAvailable->SetItemDef(Item(_def->PrizeB));
        PrizeBAvailable->SetStatus(LadderRewardStatus::Available);
    } else {
        SetShown(AvailablePrizesContainer, false);
        SetShown(ReceivedPrizesContainer, true);
        // The prize not chosen goes to the vault tile: with PrizeA chosen, that is PrizeB. It
        // counts as owned once the vault is unlocked, and until then it carries the vault border.
        const std::string& other = state.ChosenPrize == _def->PrizeA ? _def->PrizeB : _def->PrizeA;
        PrizeVault->SetItemDef(Item(other));
        PrizeVault->SetStatus(ladder->IsVaultUnlocked() ? LadderRewardStatus::Owned : LadderRewardStatus::Vault);
        PrizeChosen->SetItemDef(Item(state.ChosenPrize));
        PrizeChosen->SetStatus(LadderRewardStatus::Owned);
    }
}

void LadderLeagueScreenElement::OnClickClaim() {
    const Handle<LadderModule> ladder = Ladder();
    if (!_def || !ladder) {
        return;
    }
    // An unlocked vault gives both prizes, so there is nothing to ask. The command still needs one
    // chosen prize and gets PrizeA; UpdateView then shows PrizeB as owned too. The event carries
    // false because no pass was bought during this claim.
    if (ladder->IsVaultUnlocked()) {
        SendLadderRewardEvent(*_def, "BOTH", false);
        SharedLogicCommand::LadderModule::ChooseLeaguePrize(_def->Id, _def->PrizeA);
        UpdateView();
        return;
    }
    // The member ChooseRewardPopup has the same name as its class, so the type needs the `kovar::`
    // prefix here.
    const Handle<kovar::ChooseRewardPopup> popup = _gui->Show<kovar::ChooseRewardPopup>(GuiScreenType::Dialog, false);
    // Kept so that TryUnsubscribeFromPopUp can find the popup after a choice or when the row is
    // destroyed.
    ChooseRewardPopup = popup;
    if (!popup) {
        return;
    }
    popup->SetPrizeADef(Item(_def->PrizeA));
    popup->SetPrizeBDef(Item(_def->PrizeB));
    popup->OnChooseA.Subscribe(this, &LadderLeagueScreenElement::OnChooseA);
    popup->OnChooseB.Subscribe(this, &LadderLeagueScreenElement::OnChooseB);
    if (Screen) {
        Screen->DialogWindow = popup->Object();
    }
}

void LadderLeagueScreenElement::Choose(const std::string& option, const std::string& prize, bool vaultPassPurchase) {
    // Comes first, so that a second choice raised by the same popup cannot claim the league again.
    TryUnsubscribeFromPopUp();
    if (!_def) {
        return;
    }
    SendLadderRewardEvent(*_def, option, vaultPassPurchase);
    SharedLogicCommand::LadderModule::ChooseLeaguePrize(_def->Id, prize);
    // Redraws from the module's state after the command, which moves a claimed league from the
    // available prizes to the received ones.
    UpdateView();
}

void LadderLeagueScreenElement::OnChooseA(bool vaultPassPurchase) {
    // Without a league the prize is an empty string that goes no further, because Choose returns
    // before it sends anything.
    Choose("A", _def ? _def->PrizeA : "", vaultPassPurchase);
}

void LadderLeagueScreenElement::OnChooseB(bool vaultPassPurchase) {
    Choose("B", _def ? _def->PrizeB : "", vaultPassPurchase);
}

void LadderLeagueScreenElement::TryUnsubscribeFromPopUp() {
    // The handle is null when no popup was opened or when it is already gone, so this can be
    // called repeatedly.
    if (ChooseRewardPopup) {
        ChooseRewardPopup->OnChooseA.Unsubscribe(this, &LadderLeagueScreenElement::OnChooseA);
        ChooseRewardPopup->OnChooseB.Unsubscribe(this, &LadderLeagueScreenElement::OnChooseB);
    }
}

// Season timer

void LadderSeasonTimer::Update() {
    Refresh();
    // The T key writes the remaining days, hours and minutes to the console, apart from the label
    // that Refresh fills.
    if (Input::WentDown(KeyCode::T)) {
        const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
        if (ladder) {
            const TimeSpan remaining{ladder->GetRemainingTime(_sharedTime->Now())};
            Console::Warning("Days: {}", remaining.Days());
            Console::Warning("Hours: {}", remaining.Hours());
            Console::Warning("Minutes: {}", remaining.Minutes());
        }
    }
}

void LadderSeasonTimer::Refresh() {
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    if (!ladder || !_sharedTime) {
        return;
    }
    const Ticks now = _sharedTime->Now();
    if (Image) {
        // The fill shows what is left: a season that is 0.25 through gives 0.75.
        Image->FillAmount = 1 - ladder->GetNormalizedSeasonProgress(now);
    }
    // A season that has run out but has not been replaced yet would give a negative time, so it is
    // held at zero.
    const TimeSpan remaining{std::max<Ticks>(0, ladder->GetRemainingTime(now))};
    // TotalDays includes the fraction: 36 hours is 1.5 and takes the days pattern, while 20 hours
    // is below 1 and takes the hours pattern.
    const std::string pattern = _localization->Get(remaining.TotalDays() >= 1 ? DateFormatDaysKey : DateFormatHoursKey);
    if (RemainTimeLabel) {
        RemainTimeLabel->Text = _localization->Get(SeasonEndsLabelKey) + " " + remaining.ToString(pattern);
    }
}

// Vault

void LadderVault::Wake() {
    BuildUp();
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        // The three events cover what the view depends on: the lock, the prizes waiting in the
        // vault, and the change of season.
        ladder->OnVaultUnlock.Subscribe(this, &LadderVault::UpdateView);
        ladder->OnPrizeChosen.Subscribe(this, &LadderVault::UpdateView);
        ladder->OnNewSeasonBegin.Subscribe(this, &LadderVault::UpdateView);
    }
    // Draws the first state, since the events report later changes only.
    UpdateView();
}

void LadderVault::OnDestroy() {
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        ladder->OnVaultUnlock.Unsubscribe(this);
        ladder->OnPrizeChosen.Unsubscribe(this);
        ladder->OnNewSeasonBegin.Unsubscribe(this);
    }
}

void LadderVault::UpdateView() {
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    if (!ladder) {
        return;
    }
    const bool unlocked = ladder->IsVaultUnlocked();
    if (VaultBackground) {
        VaultBackground->Tint = unlocked ? UnlockedVaultColor : LockedVaultColor;
    }
    if (VaultModeLabel) {
        // These texts are themselves the localization keys, so changing one here also changes
        // which entry is looked up.
        VaultModeLabel->Text = _localization->Get(unlocked ? "Vault (UNLOCKED)" : "Vault");
    }
    SetShown(UnlockVaultBlock, !unlocked);
    if (VaultItemsRizuruv) {
        VaultItemsRizuruv->Text = _localization->Format("ladder_vault_stash", ladder->ItemsInVault());
    }
}

// Season end

void LadderNotifications::Start() {
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        ladder->OnRatingReset.Subscribe(this, &LadderNotifications::OnRatingReset);
    }
}

void LadderNotifications::OnDestroy() {
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        ladder->OnRatingReset.Unsubscribe(this);
    }
}

void LadderNotifications::Update() {
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    // Checked on each frame, so the command is sent again until the module's season progress falls
    // below 1. The player hears of it separately, through OnRatingReset.
    if (ladder && _sharedTime && ladder->GetNormalizedSeasonProgress(_sharedTime->Now()) >= 1) {
        SharedLogicCommand::LadderModule::UpdateSeason();
    }
}

void LadderNotifications::OnRatingReset() {
    // Outside the main menu the notice is dropped, not kept for later.
    if (!SceneUtils::IsInMainMenu()) {
        return;
    }
    GenericMessageBoxScreen::Show({.Caption = _localization->Get("season_end_caption"),
                                   .Description = _localization->Get("season_end_description"),
                                   .ButtonALabel = _localization->Get("OK"),
                                   .ButtonAAction = [] {}});
}

// Screen

Handle<LadderModule> LadderScreen::Ladder() const {
    return _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
}

void LadderScreen::Start() {
    BuildUp();
    if (BackButton) {
        BackButton->Clicked.Subscribe(this, &LadderScreen::OnCloseClick);
    }
    if (UnlockVaultButton) {
        UnlockVaultButton->Clicked.Subscribe(this, &LadderScreen::UnlockVault);
    }
    const Handle<LadderModule> ladder = Ladder();
    if (ladder) {
        ladder->OnVaultUnlock.Subscribe(this, &LadderScreen::OnVaultUnlock);
        ladder->OnNewSeasonBegin.Subscribe(this, &LadderScreen::RebuildView);
    }
    // The strip is built before the scroll position is set, because the position refers to rows
    // that must already exist.
    RebuildView();
    UpdateScroll();
    if (VaultHintLabel) {
        // Without the ladder module the hint stays visible, as it does for a locked vault.
        VaultHintLabel->SetEnabled(!ladder || !ladder->IsVaultUnlocked());
    }
    // Set last: an OnEnable that comes before Start has finished must not scroll a strip that is
    // not built yet.
    _initialized = true;
}

void LadderScreen::OnEnable() {
    if (_initialized) {
        // On a later opening the strip moves again to the first prize that waits to be claimed.
        UpdateScroll();
    }
}

void LadderScreen::Update() {
    if (!Input::WentDown(KeyCode::Escape)) {
        return;
    }
    // One press closes one thing: the popup opened from this screen goes first, and the screen
    // itself only when nothing is in front.
    if (IsAlive(DialogWindow)) {
        // Consuming the key keeps the same press from being handled again elsewhere.
        Input::Consume(KeyCode::Escape);
        _gui->Close(DialogWindow);
        DialogWindow = nullptr;
        return;
    }
    // The key belongs to a dialog that someone else put in front, such as the store's.
    if (_gui->MessageBoxInFront()) {
        // Returns without consuming the key, so that the dialog in front can still receive it.
        return;
    }
    Input::Consume(KeyCode::Escape);
    OnCloseClick();
}

void LadderScreen::OnDestroy() {
    if (const Handle<LadderModule> ladder = Ladder()) {
        ladder->OnVaultUnlock.Unsubscribe(this);
        ladder->OnNewSeasonBegin.Unsubscribe(this);
    }
}

void LadderScreen::OnCloseClick() {
    _gui->GoBack();
}

void LadderScreen::UnlockVault() {
    // Only starts the purchase. The screen changes when the module raises OnVaultUnlock.
    if (_purchaser) {
        _purchaser->BuyProductID(std::string(Purchaser::VaultPassProductId));
    }
}

void LadderScreen::OnVaultUnlock() {
    if (VaultHintLabel) {
        VaultHintLabel->SetEnabled(false);
    }
    Console::Info("Unlocked!");
}

void LadderScreen::RemoveElementsFromOldSeason() {
    // Goes from the newest element back to the oldest, the reverse of the order in which
    // RebuildView adds them.
    for (auto element = Elements.rbegin(); element != Elements.rend(); ++element) {
        Destroy(*element);
        // If the object still exists after Destroy, hiding it keeps the old strip from showing
        // beside the new one.
        if (*element) {
            (*element)->SetActive(false);
        }
    }
    Elements.clear();
}

void LadderScreen::RebuildView() {
    // Runs before the module is looked up, so without a ladder the strip ends up empty instead of
    // showing old rows.
    RemoveElementsFromOldSeason();
    const Handle<LadderModule> ladder = Ladder();
    if (!ladder) {
        return;
    }
    const SeasonDef& season = ladder->CurrentSeasonDef();
    Console::Info("Current season: {}", season.Id);
    const std::vector<const LadderLeagueDef*> leagues = ladder->CurrentLeagues();
    std::vector<std::string> names;
    for (const LadderLeagueDef* league : leagues) {
        names.push_back(league->Name);
    }
    Console::Info("Current leagues: {}", Strings::Join(names, ", "));
    const std::vector<const LadderLeagueGroupDef*> groups = ladder->CurrentGroups();
    names.clear();
    for (const LadderLeagueGroupDef* group : groups) {
        names.push_back(group->Name);
    }
    Console::Info("Groups: {}", Strings::Join(names, ", "));

    for (const LadderLeagueGroupDef* group : groups) {
        SceneObject& header = Instantiate(LadderLeagueGroupScreenElementTemplate, GroupsParent.Get());
        header.SetName(group->Id);
        header.GetComponent<LadderLeagueGroupScreenElement>()->Init(*group, season.Id);
        // Each instantiated object must be added to Elements, since the next rebuild removes only
        // what is listed there.
        Elements.emplace_back(header);
    }
    for (const LadderLeagueDef* league : leagues) {
        SceneObject& row = Instantiate(LadderLeagueScreenElementTemplate, LeaguesParent.Get());
        row.SetName(league->Id);
        const Handle<LadderLeagueScreenElement> element = row.GetComponent<LadderLeagueScreenElement>();
        // Set before the row is used, because a claim records its popup through this handle.
        element->Screen = this;
        element->Init(*league);
        Elements.emplace_back(row);
        SceneObject& mark = Instantiate(LadderMarkElementTemplate, MarksParent.Get());
        mark.SetName("Mark " + league->Id);
        // The mark stands for the end of the league, so it takes MaxRating.
        mark.GetComponent<LadderMarkElement>()->SetAmount(league->MaxRating);
        Elements.emplace_back(mark);
    }
    // The new rows were added under the same parent, so the spacing has to be moved behind them
    // after each rebuild.
    if (EndSpacing) {
        EndSpacing->SetSiblingIndex(static_cast<int>(EndSpacing->Parent()->Children().size()));
    }
}

void LadderScreen::UpdateScroll() {
    const Handle<LadderModule> ladder = Ladder();
    if (!ladder || !ScrollRect) {
        return;
    }
    const std::vector<const LadderLeagueDef*> leagues = ladder->CurrentLeagues();
    const int rating = ladder->PlayerRating.Value();
    for (std::size_t index = 0; index < leagues.size(); ++index) {
        const LadderLeagueDef& league = *leagues[index];
        // Looks for the first league that is reached but not yet claimed. If there is none, the
        // scroll position stays as it is.
        if (LeagueProgress(league, rating) >= 1 && ladder->GetLeagueState(league.Id).ChosenPrize.empty()) {
            // The position is the league's share of the strip: index 2 of 8 leagues gives 0.25. It
            // stays below 1, and an empty list never gets here, so the division is by at least 1.
            ScrollRect->SetNormalizedPosition(static_cast<float>(index) / static_cast<float>(leagues.size()));
            return;
        }
    }
}

} // namespace kovar
