/*
 * Queues opened boxes and walks through them by phase. ShowNextLootbox takes the front box,
 * dresses case and card and sets CurrentCaseShown; a claim sets CurrentClaimed and opens the case;
 * the card's clip event or a skip leads to CurrentItemShown, from which the skip button asks for
 * the next box. Boxes may be added while the case scene is still loading, since the first is taken
 * only afterwards. With the queue empty, or when the player leaves, the scene is unloaded, the
 * menu's former state restored and the screen closed.
 */
#include "ui/lootbox/lootbox_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "foundation/localization/localization.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "sharedlogic/definitions/item_def.h"
#include "ui/framework/i_gui.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/lootbox/lootbox_item_view.h"
#include "ui/lootbox/lootbox_scene_view.h"

namespace kovar {
void LootboxScreen::Wake() {
    BuildUp();
    if (claimButton) {
        claimButton->Clicked.Subscribe(this, &LootboxScreen::OnClaimClick);
    }
    if (claimAllButton) {
        claimAllButton->Clicked.Subscribe(this, &LootboxScreen::OnClaimAllClick);
    }
    if (skipButton) {
        skipButton->Clicked.Subscribe(this, &LootboxScreen::OnSkipClick);
    }
    LoadSceen();
}

void LootboxScreen::Start() {
    // Hides the card, the claim button and the case's name until the first box is shown.
    SetPhase(Phases::None);
    if (itemView) {
        itemView->itemCanBeSkipped.Subscribe(this, &LootboxScreen::OnItemCanBeSkipped);
    }
    _started = true;
}

void LootboxScreen::OnDestroy() {
    // Also while the case scene is still loading, which would otherwise stay over the menu.
    if (_sceneView || _sceneRequested) {
        UnloadSceen();
    }
}

void LootboxScreen::Update() {
    // Every box has been granted already, so leaving early loses nothing.
    if (Input::WentDown(KeyCode::Escape) && !_gui->AnyVisibleDialog()) {
        // Consumed so that the same key press does not also act elsewhere. An open dialog keeps
        // Escape for itself.
        Input::Consume(KeyCode::Escape);
        OnClaimAllClick();
    }
}

void LootboxScreen::LoadSceen() {
    StartRoutine(LoadRoutine());
}

Routine LootboxScreen::LoadRoutine() {
    // Read before the state is overwritten with None, because StartUnload puts this value back.
    _lastState = MainMenuStateViewSwitcher::CurrentState();
    MainMenuStateViewSwitcher::SetState(MainMenuState::None);
    _sceneRequested = true;
    co_await Scenes::Load(LootboxSceneName, LoadMode::Additive);
    // The first box must not be shown before Start has reset the phase.
    co_await WaitUntil{[this] { return _started; }};
    _sceneView = Scenes::FindComponent<LootboxSceneView>();
    if (!_sceneView) {
        Console::Error("sceneView IS NULL");
        co_return;
    }
    // Set before the first box starts its animation, whose clip events reach the screen through
    // this handle.
    _sceneView->screen = this;
    ShowNextLootbox();
}

void LootboxScreen::AddElement(const LootboxDef& lootboxDef, const ItemDef& itemDef, bool duplicate) {
    _elements.push_back({.lootboxDef = lootboxDef, .itemDef = itemDef, .duplicate = duplicate});
    // Only the display of the waiting boxes changes; the new box is shown when ShowNextLootbox
    // gets to it.
    UpdateRemainLootboxes();
}

void LootboxScreen::SetPhase(Phases phase) {
    _phase = phase;
    // The other two phases leave the card alone, as it pops up and stays visible during them.
    if ((phase == Phases::None || phase == Phases::CurrentCaseShown) && itemView) {
        itemView->Hide();
    }
    const bool caseShown = phase == Phases::CurrentCaseShown;
    SetShown(claimButton, caseShown);
    if (currentCaseName) {
        currentCaseName->Object().SetActive(caseShown);
    }
}

void LootboxScreen::OnClaimClick() {
    SetPhase(Phases::CurrentClaimed);
    if (_sceneView) {
        _sceneView->PlayLootboxOpenAnimation();
    }
}

// One button for the next step, whatever the phase: it claims, cuts the opening short, or goes on
// to the next box. Before the first box it does nothing.
void LootboxScreen::OnSkipClick() {
    switch (_phase) {
    case Phases::CurrentCaseShown: OnClaimClick(); break;
    case Phases::CurrentClaimed:
        // Case and card have separate animators, so both are told to skip.
        if (_sceneView) {
            _sceneView->SkipAnimation();
        }
        if (itemView) {
            itemView->SkipAnimation();
        }
        SetPhase(Phases::CurrentItemShown);
        break;
    case Phases::CurrentItemShown: ShowNextLootbox(); break;
    case Phases::None: break;
    }
}

void LootboxScreen::OnClaimAllClick() {
    Leave();
}

void LootboxScreen::Leave() {
    UnloadSceen();
    _gui->GoBack();
    _gui->Close<LootboxScreen>();
}

void LootboxScreen::OnItemCanBeSkipped() {
    SetPhase(Phases::CurrentItemShown);
}

void LootboxScreen::AnimateItemPopUp() {
    if (itemView) {
        itemView->PopUp();
    }
}

void LootboxScreen::ShowNextLootbox() {
    if (_elements.empty()) {
        Leave();
        return;
    }
    // Taken out of the queue before use, so that the references below point into this local
    // element and stay valid after pop_front.
    const LootboxElement element = std::move(_elements.front());
    _elements.pop_front();
    const LootboxDef& box = element.lootboxDef;
    const ItemDef& item = element.itemDef;
    if (_sceneView) {
        _sceneView->SetTexture(box.TextureTag);
        _sceneView->PlayLootboxPopUpAnimation();
    }
    if (currentCaseName) {
        currentCaseName->Text = _localization->Get(box.Name);
    }
    if (itemView) {
        itemView->SetDuplicate(element.duplicate);
        itemView->SetDuplicateInfo(
            _localization->Format(duplicateInfoLocalizationKey, item.DuplicateCompensationInTokens));
        itemView->SetClass(item.Class);
        // Without an atlas the icon is set to null, so that the card does not keep the icon of the
        // box before.
        itemView->SetIcon(spriteAtlas ? SpriteAtlasUtils::GetCachedSprite(*spriteAtlas, item.Icon) : nullptr);
        itemView->SetRarity(item.Rarity);
        itemView->SetName(_localization->Get(item.Name));
        itemView->SetDescription(_localization->Get(item.Description));
    }
    // Comes after the pop, so the box now on show is not counted as waiting.
    UpdateRemainLootboxes();
    SetPhase(Phases::CurrentCaseShown);
}

void LootboxScreen::UpdateRemainLootboxes() {
    const size_t waiting = _elements.size();
    if (nextLootbox) {
        nextLootbox->Object().SetActive(waiting >= 1);
        if (waiting >= 1) {
            nextLootbox->SetRemaining(_localization->Format(remainLocalizationKey, waiting));
            const std::string& icon = _elements.front().lootboxDef.Icon;
            nextLootbox->SetIcon(spriteAtlas ? SpriteAtlasUtils::GetCachedSprite(*spriteAtlas, icon) : nullptr);
        }
    }
    // With four boxes queued, showing the first leaves three and the button appears; at two it
    // goes again.
    SetShown(claimAllButton, waiting > 2);
}

void LootboxScreen::UnloadSceen() {
    // The unload is started but not awaited, so OnDestroy can use this too.
    static_cast<void>(StartUnload());
}

Routine LootboxScreen::UnloadSceenRoutine() {
    co_await StartUnload();
}

SceneLoad LootboxScreen::StartUnload() {
    // Clearing the view and the flag tells OnDestroy that the scene has been let go, so that
    // closing the screen after Leave does not unload it again.
    _sceneView = nullptr;
    _sceneRequested = false;
    MainMenuStateViewSwitcher::SetState(_lastState);
    return Scenes::Unload(LootboxSceneName);
}

} // namespace kovar
