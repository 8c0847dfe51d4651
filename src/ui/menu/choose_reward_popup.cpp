/*
 * Lets the player pick one of two prizes, or buy the vault pass for both. A click on a prize only
 * changes the selection and the view; the choice leaves the popup when Claim raises OnChooseA or
 * OnChooseB, along with whether a purchase was reported meanwhile. An unlocked vault, reported by
 * the ladder module, lights both prizes and takes away the offer to buy.
 */
#include "ui/menu/choose_reward_popup.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "ui/framework/gui.h"
#include "ui/menu/ladder_screen.h"
#include "ui/shop/purchaser.h"

namespace kovar {

void ChooseRewardPopup::Start() {
    BuildUp();
    if (PrizeA) {
        PrizeA->Clicked.Subscribe(this, [this] { Select(PrizeOptions::A); });
    }
    if (PrizeB) {
        PrizeB->Clicked.Subscribe(this, [this] { Select(PrizeOptions::B); });
    }
    if (ClaimBothButton) {
        ClaimBothButton->Clicked.Subscribe(this, &ChooseRewardPopup::OnClaimBothClick);
    }
    if (ClaimButton) {
        ClaimButton->Clicked.Subscribe(this, &ChooseRewardPopup::OnClaimClick);
    }
    // The vault can unlock while the popup is open, so the view follows the event as well as the
    // clicks.
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        ladder->OnVaultUnlock.Subscribe(this, &ChooseRewardPopup::UpdateView);
    }
    if (_purchaser) {
        _purchaser->OnPurchaseSuccessfull.Subscribe(this, &ChooseRewardPopup::OnVaultPassPurchased);
    }
    UpdateView();
}

void ChooseRewardPopup::OnDestroy() {
    if (_purchaser) {
        _purchaser->OnPurchaseSuccessfull.Unsubscribe(this);
    }
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        ladder->OnVaultUnlock.Unsubscribe(this);
    }
}

void ChooseRewardPopup::SetPrizeADef(const ItemDef& item) {
    if (PrizeAView) {
        PrizeAView->SetItemDef(item);
    }
}

void ChooseRewardPopup::SetPrizeBDef(const ItemDef& item) {
    if (PrizeBView) {
        PrizeBView->SetItemDef(item);
    }
}

void ChooseRewardPopup::Select(PrizeOptions option) {
    _selectedPrize = option;
    UpdateView();
}

void ChooseRewardPopup::UpdateView() {
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    const bool unlocked = ladder && ladder->IsVaultUnlocked();
    if (CanvasGroupA) {
        // With A selected and the vault locked, A is drawn at 1 and B at 0.5; once unlocked, both
        // are at 1 whatever the selection.
        CanvasGroupA->Alpha = _selectedPrize == PrizeOptions::A || unlocked ? 1.0f : 0.5f;
    }
    if (CanvasGroupB) {
        CanvasGroupB->Alpha = _selectedPrize == PrizeOptions::B || unlocked ? 1.0f : 0.5f;
    }
    if (ClaimBothButton) {
        ClaimBothButton->Object().SetActive(!unlocked);
    }
}

void ChooseRewardPopup::OnClaimBothClick() {
    if (_purchaser) {
        // Only starts the purchase. The popup stays open, and success comes back through the
        // purchaser's event.
        _purchaser->BuyProductID(std::string(Purchaser::VaultPassProductId));
    }
}

void ChooseRewardPopup::OnClaimClick() {
    // Any selection other than B counts as A. The event is raised before the popup closes, so its
    // listeners run first.
    if (_selectedPrize == PrizeOptions::B) {
        OnChooseB.Raise(_vaultPassPurchased);
    } else {
        OnChooseA.Raise(_vaultPassPurchased);
    }
    _gui->Close(Object());
}

void ChooseRewardPopup::OnVaultPassPurchased(const std::string& /*productID*/) {
    _vaultPassPurchased = true;
}

} // namespace kovar
