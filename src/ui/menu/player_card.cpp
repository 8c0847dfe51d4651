#include "ui/menu/player_card.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "foundation/localization/localization.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/player_identity.h"

#include <algorithm>

namespace kovar {

void PlayerInfo::Start() {
    const Handle<PlayerIdentity> identity = _sharedLogic ? _sharedLogic->GetModule<PlayerIdentity>() : nullptr;
    if (identity && PlayerNameLabel) {
        identity->PlayerName.Bind(this, [this](const std::string& name) { PlayerNameLabel->Text = name; });
    }
}

void PlayerLadderProgressView::Wake() {
    BuildUp();
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    if (ladder) {
        ladder->PlayerRating.Bind(this, [this] { UpdateView(); });
        ladder->CurrentLeague.Bind(this, [this] { UpdateView(); });
    }
}

void PlayerLadderProgressView::UpdateView() {
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    if (!ladder) {
        return;
    }
    const LadderLeagueGroupDef* group = ladder->CurrentLeagueGroup.Value();
    const LadderLeagueDef* league = ladder->CurrentLeague.Value();
    if (LeagueLabel) {
        LeagueLabel->Text = group ? _localization->Get(group->Id) : std::string();
    }
    if (Progressbar) {
        float fill = 0;
        if (league && league->MaxRating > league->MinRating) {
            fill = static_cast<float>(ladder->PlayerRating.Value() - league->MinRating) /
                   static_cast<float>(league->MaxRating - league->MinRating);
        }
        Progressbar->FillAmount = std::clamp(fill, 0.0f, 1.0f);
    }
    const int unclaimed = ladder->UnclaimedPrizesCount();
    if (UnclaimedIcon) {
        UnclaimedIcon->SetActive(unclaimed > 0);
    }
    if (UnclaimedLabel) {
        UnclaimedLabel->Text = std::to_string(unclaimed);
    }
}

} // namespace kovar
