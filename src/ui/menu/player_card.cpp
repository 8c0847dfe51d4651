/*
 * Keeps the profile card and the league display in step with the shared logic by binding callbacks
 * to its values. PlayerInfo copies each value into its own widget, while PlayerLadderProgressView
 * mostly recomputes everything in UpdateView from what the ladder holds at that moment. The
 * callbacks capture this, and the component is also the key under which they are bound, so each
 * OnDestroy unbinds with it.
 */
#include "ui/menu/player_card.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "foundation/localization/localization.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "ui/menu/profile_popups.h"

#include <algorithm>

namespace kovar {

void PlayerInfo::Start() {
    const Handle<PlayerIdentity> identity = _sharedLogic ? _sharedLogic->GetModule<PlayerIdentity>() : nullptr;
    if (!identity) {
        return;
    }
    identity->Avatar.Bind(this, [this](const PlayerAvatarDef* avatar) {
        if (PlayerAvatar) {
            PlayerAvatar->SetAvatar(avatar);
        }
    });
    identity->PlayerName.Bind(this, [this](const std::string& name) {
        if (PlayerNameLabel) {
            PlayerNameLabel->Text = name;
        }
    });
    identity->Flag.Bind(this, [this](const PlayerFlagDef* flag) {
        // A null flag leaves the previous picture in place.
        if (PlayerFlagIcon && FlagsAtlas && flag) {
            PlayerFlagIcon->Source = SpriteAtlasUtils::GetCachedSprite(*FlagsAtlas, flag->Sprite);
        }
    });
    const Handle<LadderModule> ladder = _sharedLogic->GetModule<LadderModule>();
    if (!ladder) {
        return;
    }
    // The counts are bound only when their label exists, because the callback writes to it without
    // a test of its own.
    if (VictoryCount) {
        ladder->PlayerVictoryCount.Bind(this,
                                        [this](int count) { VictoryCount->Text = fmt::format("Побед: {}", count); });
    }
    if (DefeatCount) {
        ladder->PlayerDefeatCount.Bind(this,
                                       [this](int count) { DefeatCount->Text = fmt::format("Поражений: {}", count); });
    }
}

void PlayerInfo::OnDestroy() {
    if (const Handle<PlayerIdentity> identity = _sharedLogic ? _sharedLogic->GetModule<PlayerIdentity>() : nullptr) {
        identity->Avatar.Unbind(this);
        identity->PlayerName.Unbind(this);
        identity->Flag.Unbind(this);
    }
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        // Both counts are unbound even if Start skipped them for lack of a label.
        ladder->PlayerVictoryCount.Unbind(this);
        ladder->PlayerDefeatCount.Unbind(this);
    }
}

void PlayerLadderProgressView::Wake() {
    BuildUp();
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    if (ladder) {
        // Rating and league both move the bar, so a change of either recomputes the view.
        ladder->PlayerRating.Bind(this, [this] { UpdateView(); });
        ladder->CurrentLeague.Bind(this, [this] { UpdateView(); });
        ladder->CurrentLeagueGroup.Bind(this, [this](const LadderLeagueGroupDef* group) {
            if (LeagueIcon && LeagueIcons) {
                // Unlike the player's flag, the icon is emptied when there is no group.
                LeagueIcon->Source = group ? SpriteAtlasUtils::GetCachedSprite(*LeagueIcons, group->Icon) : nullptr;
            }
        });
    }
}

void PlayerLadderProgressView::OnDestroy() {
    if (const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr) {
        ladder->PlayerRating.Unbind(this);
        ladder->CurrentLeague.Unbind(this);
        ladder->CurrentLeagueGroup.Unbind(this);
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
        // The group's id doubles as its localization key.
        LeagueLabel->Text = group ? _localization->Get(group->Id) : std::string();
    }
    if (Progressbar) {
        float fill = 0;
        // Without a league, or with a band of no width, the bar stays empty and no division by
        // zero happens.
        if (league && league->MaxRating > league->MinRating) {
            // In a band from 1000 to 1200, a rating of 1050 gives 50 / 200 = 0.25. The casts keep
            // the fraction that whole-number division would drop.
            fill = static_cast<float>(ladder->PlayerRating.Value() - league->MinRating) /
                   static_cast<float>(league->MaxRating - league->MinRating);
        }
        // A rating outside the band is possible here: 1250 in that example gives 1.25 and is cut
        // to 1.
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
