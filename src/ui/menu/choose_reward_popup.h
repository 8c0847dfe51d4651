#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class CanvasGroup;
class Gui;
class ISharedLogic;
class LadderRewardElement;
class Purchaser;
struct ItemDef;

/// Asks which of a league's two prizes to take, and offers the vault pass, which gives both.
class ChooseRewardPopup final : public Component, public Injectable {
public:
    enum class PrizeOptions { A = 0, B = 1 };

    Handle<Button> PrizeA;
    Handle<Button> PrizeB;
    Handle<CanvasGroup> CanvasGroupA;
    Handle<CanvasGroup> CanvasGroupB;
    Handle<Button> ClaimButton;
    Handle<Button> ClaimBothButton;
    Handle<LadderRewardElement> PrizeAView;
    Handle<LadderRewardElement> PrizeBView;

    /// Raised by the claim, with whether the vault pass was bought meanwhile.
    Event<bool> OnChooseA;
    Event<bool> OnChooseB;

    PrizeOptions SelectedPrize() const { return _selectedPrize; }
    bool VaultPassPurchased() const { return _vaultPassPurchased; }

    void SetPrizeADef(const ItemDef& item);
    void SetPrizeBDef(const ItemDef& item);
    void UpdateView();
    void OnClaimBothClick();
    void OnClaimClick();
    void OnVaultPassPurchased(const std::string& productID);

private:
    void Start() override;
    void OnDestroy() override;
    void Select(PrizeOptions option);

    Dependency<Gui> _gui{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<Purchaser> _purchaser{this};
    PrizeOptions _selectedPrize = PrizeOptions::A;
    bool _vaultPassPurchased = false;
};

} // namespace kovar
