/*
 * Fills the scoreboard from the players attached on this peer and from the round controller. An
 * update collects each team's players in display order and hands the list to that team's panel,
 * which writes it into its fixed rows and hides the rest; the team scores follow. Updates run on
 * enabling, on showing and every frame while liveUpdate is on, and on a change of round mode while
 * the screen is active. The update mode decides whether money and deaths appear as during play or
 * as after the match. Without a controller the update is skipped.
 */
#include "ui/match/score_screen.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/player_score_controller.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "ui/framework/widgets/size_fitters.h"
#include "ui/match/stats_panels.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovar {
namespace {

// Refreshes can come every frame, so the object is touched only when its state really changes.
void SetActive(SceneObject& object, bool active) {
    if (object.IsActiveSelf() != active) {
        object.SetActive(active);
    }
}

/// Nicknames compare without regard to the case of Latin letters, and then byte by byte, so that "bob" and "Bob"
/// stand together.
bool NickNameBefore(const std::string& a, const std::string& b) {
    // Bytes from 0x80 up, which UTF-8 uses for other letters, pass unchanged. The casts to
    // unsigned char matter because tolower is undefined for negative values.
    const auto lower = [](unsigned char c) { return c < 0x80 ? static_cast<unsigned char>(std::tolower(c)) : c; };
    const bool less = std::ranges::lexicographical_compare(a, b, [&](char x, char y) {
        return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
    });
    const bool greater = std::ranges::lexicographical_compare(b, a, [&](char x, char y) {
        return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
    });
    // If neither name is less without case, the bytes decide: "Bob" comes before "bob", since 'B'
    // is 66 and 'b' is 98. Only identical names are left as equals.
    return less || (!greater && a < b);
}

/// Most frags first; among equals the nickname that sorts later. Equal in both, they keep the attach order.
std::vector<const ITutorialPlayerState*> TeamList(PlayerTeam team) {
    std::vector<const ITutorialPlayerState*> list;
    for (const PlayerScoreController* player : PlayerScoreController::Players()) {
        if (player && player->State().Team.Get() == ToNumber(team)) {
            list.push_back(&player->State());
        }
    }
    std::ranges::stable_sort(list, [](const ITutorialPlayerState* a, const ITutorialPlayerState* b) {
        if (a->Frags.Get() != b->Frags.Get()) {
            return a->Frags.Get() > b->Frags.Get();
        }
        // The arguments are swapped to get the later name first. With Max on 7 frags and Anna and
        // Zed on 5, the list is Max, Zed, Anna.
        return NickNameBefore(b->NickName.Get(), a->NickName.Get());
    });
    return list;
}

} // namespace

// ScoreRecord

bool ScoreRecord::isHidden() const {
    // Asks for the row's own flag, so a closed board does not by itself make its rows count as
    // hidden.
    return !Object().IsActiveSelf();
}

bool ScoreRecord::markedDead() const {
    return playerIcon && playerIcon->MarkedDead();
}

void ScoreRecord::Init(Color teamColor) {
    if (playerIcon) {
        playerIcon->SetFrameColor(teamColor);
    }
}

void ScoreRecord::UpdateRecord(const std::string& nickname, SpritePtr avatarSprite, SpritePtr flagSprite, int frags,
                               int deaths, int money, bool showMoney, bool alive, bool localPlayer) {
    if (playerIcon) {
        playerIcon->SetImage(std::move(avatarSprite));
        if (alive) {
            playerIcon->ResetDead();
        } else {
            // At once: the board is opened over a death that happened before.
            playerIcon->SetDead(true);
        }
    }
    if (playerFlag) {
        playerFlag->Source = std::move(flagSprite);
    }
    // The local player's row swaps the two colours. The background keeps its own alpha, while the
    // text gets full alpha, because colorBackground may be translucent and would make it hard to
    // read.
    const Color background = localPlayer ? colorText.WithAlpha(colorBackground.A) : colorBackground;
    const Color text = localPlayer ? colorBackground.WithAlpha(1) : colorText;
    if (this->background) {
        this->background->Tint = background;
    }
    const auto write = [&](const Handle<Label>& label, std::string value) {
        if (label) {
            label->Text = std::move(value);
            label->Tint = text;
        }
    };
    write(labelName, nickname);
    write(labelKills, std::to_string(frags));
    write(labelDeaths, std::to_string(deaths));
    // A withheld amount clears the text, so that a row used before for another player shows no old
    // sum.
    write(labelMoney, showMoney ? fmt::format("${}", money) : std::string());
}

void ScoreRecord::Show() {
    SetActive(Object(), true);
}

void ScoreRecord::Hide() {
    SetActive(Object(), false);
}

// ScorePanel

void ScorePanel::Wake() {
    FillServices();
    for (const Handle<ScoreRecord>& record : records) {
        if (record) {
            record->Init(teamColor);
        }
    }
}

void ScorePanel::FillServices() {
    BuildUp();
    initialized = true;
}

SpritePtr ScorePanel::AvatarSprite(int avatarIdNumber) {
    if (!avatarsAtlas || !avatarsDefs || avatarsDefs->empty()) {
        return nullptr;
    }
    const DefList<PlayerAvatarDef>& defs = *avatarsDefs;
    const bool valid = avatarIdNumber >= 0 && static_cast<std::size_t>(avatarIdNumber) < defs.size();
    return SpriteAtlasUtils::GetCachedSprite(*avatarsAtlas, defs[valid ? avatarIdNumber : 0].Foreground);
}

SpritePtr ScorePanel::FlagSprite(int flagIdNumber) {
    if (!avatarsAtlas || !flagsDefs || flagsDefs->empty()) {
        return nullptr;
    }
    const DefList<PlayerFlagDef>& defs = *flagsDefs;
    const bool valid = flagIdNumber >= 0 && static_cast<std::size_t>(flagIdNumber) < defs.size();
    return SpriteAtlasUtils::GetCachedSprite(*avatarsAtlas, defs[valid ? flagIdNumber : 0].Sprite);
}

void ScorePanel::UpdateTeamList(const std::vector<const ITutorialPlayerState*>& team,
                                const ITutorialPlayerState* localPlayerState, ScoreScreen::UpdateModes mode) {
    // An update may come before the panel has woken, so the services are filled here when needed.
    if (!initialized) {
        FillServices();
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) {
            continue;
        }
        ScoreRecord& record = *records[i];
        // With 10 rows and 4 players, rows 0 to 3 are filled and the others hidden; players past
        // the last row are not listed.
        if (i >= team.size()) {
            record.Hide();
            continue;
        }
        record.Show();
        const ITutorialPlayerState& state = *team[i];
        const bool generic = mode == ScoreScreen::UpdateModes::Generic;
        // During play an opponent's money is hidden, unless there is no local player to compare
        // teams with. After the match everyone's money is shown and nobody is marked dead.
        const bool showMoney = !generic || !localPlayerState || state.Team.Get() == localPlayerState->Team.Get();
        const bool alive = !generic || !state.Dead.Get();
        // The local row is found by address, so localPlayerState must point at the same state
        // object that the list holds.
        record.UpdateRecord(state.NickName.Get(), AvatarSprite(state.AvatarIdNumber.Get()),
                            FlagSprite(state.FlagIdNumber.Get()), state.Frags.Get(), state.Deaths.Get(),
                            state.Money.Get(), showMoney, alive, &state == localPlayerState);
    }
    // The list is fitted before the panel, and UpdateScreen fits the window after both panels,
    // since an outer size depends on the inner ones.
    if (sizeFitter) {
        if (teamListRect) {
            sizeFitter->UpdateSize(*teamListRect);
        }
        if (rect) {
            sizeFitter->UpdateSize(*rect);
        }
    }
}

void ScorePanel::UpdateTeamScore(int score) {
    if (labelTeamScore) {
        labelTeamScore->Text = std::to_string(score);
    }
}

// ScoreScreen

bool ScoreScreen::isActive() const {
    return Object().IsActive();
}

const ITutorialPlayerState* ScoreScreen::localPlayerState() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && local->Exist() ? &local->State() : nullptr;
}

void ScoreScreen::Wake() {
    BuildUp();
    // Subscribes here only when the controller is already there; otherwise UpdateScreen does it
    // when one turns up. The two cases exclude each other, so one controller is not subscribed to
    // twice.
    if (gameController) {
        gameController->OnModeChanged.Subscribe(this, &ScoreScreen::OnModeChange);
    }
}

void ScoreScreen::OnDestroy() {
    // The controller may outlive the screen and must not call into it afterwards.
    if (gameController) {
        gameController->OnModeChanged.Unsubscribe(this);
    }
    if (signalBus) {
        signalBus->UnSubscribeFromAll(this);
    }
}

void ScoreScreen::OnEnable() {
    if (liveUpdate) {
        UpdateScreen(UpdateModes::Generic);
    }
}

void ScoreScreen::OnScreenEvent(ScreenEvent event) {
    if (event == ScreenEvent::Show && liveUpdate) {
        UpdateScreen(UpdateModes::Generic);
    }
}

void ScoreScreen::Update() {
    if (liveUpdate) {
        UpdateScreen(UpdateModes::Generic);
    }
}

void ScoreScreen::OnModeChange(RoundMode /*mode*/) {
    if (isActive()) {
        UpdateScreen(UpdateModes::Generic);
    }
}

void ScoreScreen::UpdateScreen(UpdateModes mode) {
    // The screen outlives the match that made it: the next match's controller is taken up when it comes.
    if (!gameController) {
        BuildUp();
        if (gameController) {
            gameController->OnModeChanged.Subscribe(this, &ScoreScreen::OnModeChange);
        }
    }
    if (!gameController) {
        Console::Warning("SKIPPING UPDATING UNINITIALIZED SCORE SCREEN");
        return;
    }
    const ITutorialPlayerState* local = localPlayerState();
    if (scorePanelCT) {
        scorePanelCT->UpdateTeamList(TeamList(PlayerTeam::RizuruvTerrorist), local, mode);
    }
    if (scorePanelT) {
        scorePanelT->UpdateTeamList(TeamList(PlayerTeam::Terrorist), local, mode);
    }
    if (sizeFitter && windowRect) {
        sizeFitter->UpdateSize(*windowRect);
    }
    if (scorePanelCT) {
        scorePanelCT->UpdateTeamScore(gameController->GetScore(PlayerTeam::RizuruvTerrorist));
    }
    if (scorePanelT) {
        scorePanelT->UpdateTeamScore(gameController->GetScore(PlayerTeam::Terrorist));
    }
}

} // namespace kovar
