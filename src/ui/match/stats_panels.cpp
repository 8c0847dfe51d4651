/*
 * Shows a player's health and ammunition, and the match display of team icons, round timer and
 * scores. PlayerStatsPanel is driven by change: Start binds its handlers to the HUD values and
 * OnDestroy unbinds them. MatchStatsPanel polls instead: each frame it reads the round controller
 * and the player list, sorts the players into two teams and updates the PlayerIcon at each
 * position. The small helpers at the top accept empty handles, so a template may leave out an
 * image or a label.
 */
#include "ui/match/stats_panels.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/player_score_controller.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/match/hud_data.h"
#include "ui/match/hud_indicators.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

// Touches the image only when the state differs, so a repeated call costs no change.
void Enable(const Handle<ImageView>& image, bool enabled) {
    if (image && image->IsEnabled() != enabled) {
        image->SetEnabled(enabled);
    }
}

void Tint(const Handle<ImageView>& image, Color color) {
    if (image) {
        image->Tint = color;
    }
}

void Tint(const Handle<Label>& label, Color color) {
    if (label) {
        label->Tint = color;
    }
}

// Compares before assigning, so handlers that fire often do not set an unchanged text again.
void Write(const Handle<Label>& label, const std::string& text) {
    if (label && label->Text != text) {
        label->Text = text;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------

void PlayerIcon::Wake() {
    MakeTweens();
}

// Creates each tween at most once. Both Wake and SetDead call it, so an icon that is marked dead
// before its own Wake still has its tweens.
void PlayerIcon::MakeTweens() {
    if (!faderMaskDead && maskDead) {
        faderMaskDead.emplace(*maskDead);
    }
    // The fader and the scaler of the dead icon are created together, so the fader's presence
    // stands for both.
    if (!faderIconDead && iconDead) {
        faderIconDead.emplace(*iconDead);
        scalerIconDead.emplace(iconDead->Object());
    }
}

void PlayerIcon::OnDestroy() {
    for (auto* fader : {&faderMaskDead, &faderIconDead}) {
        if (*fader) {
            (*fader)->Stop();
        }
    }
    if (scalerIconDead) {
        scalerIconDead->Stop();
    }
}

void PlayerIcon::Show() {
    if (!Object().IsActiveSelf()) {
        Object().SetActive(true);
    }
}

void PlayerIcon::Hide() {
    if (Object().IsActiveSelf()) {
        Object().SetActive(false);
    }
}

void PlayerIcon::SetFrameColor(Color color) {
    Tint(frame, color);
    Tint(iconDead, color);
    // The fade keeps its colour, so it must know the new one.
    if (faderIconDead) {
        faderIconDead->DefaultColor = color;
    }
}

void PlayerIcon::SetImage(std::shared_ptr<const Sprite> sprite) {
    if (image) {
        image->Source = std::move(sprite);
        // White replaces the black tint that ResetImage leaves on the image.
        image->Tint = Colors::White;
    }
}

void PlayerIcon::ResetImage() {
    if (image) {
        image->Source = defaultSprite;
        image->Tint = Colors::Black;
    }
}

// Turns the death mark on, at once or with an animation. MarkedDead is true as soon as this
// returns, even while the fade is still running, and UpdateIcons relies on that to start the
// animation just once.
void PlayerIcon::SetDead(bool instant) {
    MakeTweens();
    Enable(maskDead, true);
    Enable(iconDead, true);
    if (instant) {
        for (auto* fader : {&faderMaskDead, &faderIconDead}) {
            if (*fader) {
                (*fader)->Stop(true);
            }
        }
        if (scalerIconDead) {
            scalerIconDead->Stop(true);
        }
    } else {
        // The mask fades up to its default alpha, so a half-transparent mask stays
        // half-transparent, while the icon fades to full opacity and scales from iconScaling to 1.
        if (faderMaskDead) {
            faderMaskDead->Transit(0, faderMaskDead->DefaultAlpha(), fadeInDuration, animationEase);
        }
        if (faderIconDead) {
            faderIconDead->Transit(0, 1, fadeInDuration, animationEase);
        }
        if (scalerIconDead) {
            scalerIconDead->Scale(iconScaling, 1, fadeInDuration, animationEase);
        }
    }
    markedDead = true;
}

void PlayerIcon::ResetDead() {
    Enable(maskDead, false);
    Enable(iconDead, false);
    markedDead = false;
}

// ---------------------------------------------------------------------------------------------------------------------

void PlayerStatsPanel::Wake() {
    if (healthBarTint) {
        healthBarfiller.emplace(*healthBarTint);
    }
    if (healthIconTint) {
        healthIconFader.emplace(*healthIconTint);
        healthIconScaler.emplace(healthIconTint->Object());
    }
}

// The bindings are made only if the HUD data is there after BuildUp. _bound records that they
// were, so OnDestroy does not unbind handlers that were never bound.
void PlayerStatsPanel::Start() {
    BuildUp();
    if (!_hudData) {
        return;
    }
    HUDData& data = *_hudData;
    data.Health.Bind(this, &PlayerStatsPanel::OnHealth);
    // The ammunition text depends on several values at once, so these handlers ignore their
    // argument and OnAmmo reads the current values itself.
    data.SpareAmmo.Bind(this, [this](int) { OnAmmo(); });
    data.CurrentClip.Bind(this, [this](int) { OnAmmo(); });
    data.ReloadingProgress.Bind(this, [this](float) { OnAmmo(); });
    data.CurrentWeaponId.Bind(this, &PlayerStatsPanel::OnWeapon);
    _bound = true;
}

void PlayerStatsPanel::OnDestroy() {
    if (_bound && _hudData) {
        HUDData& data = *_hudData;
        data.Health.Unbind(this);
        data.SpareAmmo.Unbind(this);
        data.CurrentClip.Unbind(this);
        data.ReloadingProgress.Unbind(this);
        data.CurrentWeaponId.Unbind(this);
    }
    if (healthBarfiller) {
        healthBarfiller->Stop();
    }
    if (healthIconFader) {
        healthIconFader->Stop();
    }
    if (healthIconScaler) {
        healthIconScaler->Stop();
    }
}

// Health is counted out of 100, so 55 fills the bar to 0.55. The main bar jumps to the new value,
// while the tint bar behind it lags when health falls.
void PlayerStatsPanel::OnHealth(int health) {
    Write(healthRizuruvText, std::to_string(health));
    const float fraction = static_cast<float>(health) / 100.0f;
    if (healthBar) {
        healthBar->FillAmount = fraction;
    }
    if (healthBarTint && healthBarfiller) {
        // On a loss the tint bar drains from where it stands now, not from the previous health. If
        // health goes from 80 to 55, it runs from 0.80 to 0.55; a second hit during the drain
        // continues from the fill reached so far, without a jump.
        if (fraction < healthBarTint->FillAmount) {
            healthBarfiller->Fill(healthBarTint->FillAmount, fraction, tintAnimationDuration);
        } else {
            // A drain that is still running would overwrite the fill set on the next line, so it
            // is stopped first.
            healthBarfiller->Stop();
            healthBarTint->FillAmount = fraction;
        }
    }
    // The limit is a fraction and is itself in danger: with a limit of 0.25, a health of 25 is in
    // danger and 26 is not.
    const bool danger = fraction <= healthDangerLimit;
    Tint(healthIcon, danger ? colorDanger : colorNormalText);
    Tint(healthIconTint, danger ? colorDanger : colorNormalText);
    Tint(healthRizuruvText, danger ? colorDanger : colorNormalText);
    Tint(healthBar, danger ? colorDangerFill : colorNormalFill);
    Tint(healthBarTint, danger ? colorDangerFillTint : colorNormalFillTint);
    if (healthIconFader) {
        // The copy only shows while it pulses.
        healthIconFader->DefaultColor = danger ? colorDanger : colorNormalText;
    }
    if (danger) {
        if (healthIconFader) {
            healthIconFader->Transit(1, 0, iconBlinkDuration);
            healthIconFader->EnableLoop();
        }
        if (healthIconScaler) {
            healthIconScaler->Scale(1, iconBlinkScale, iconBlinkDuration);
            healthIconScaler->EnableLoop();
        }
    } else {
        // Stopping can leave the copy of the icon partly visible in mid-pulse, so its alpha is set
        // to 0 explicitly.
        if (healthIconFader) {
            healthIconFader->Stop();
            healthIconFader->SetAlpha(0);
        }
        if (healthIconScaler) {
            healthIconScaler->Reset();
        }
    }
}

// Searches the definitions in order by id. Returns null for an empty id, missing definitions or an
// unknown id, so callers must check; the pointer refers to the list's own element and is not owned
// by the caller.
const WeaponDef* PlayerStatsPanel::Weapon(const std::string& id) const {
    if (id.empty() || !_weaponDefs) {
        return nullptr;
    }
    const auto found = std::ranges::find(*_weaponDefs, id, &WeaponDef::Id);
    return found == _weaponDefs->end() ? nullptr : &*found;
}

void PlayerStatsPanel::OnAmmo() {
    if (!_hudData) {
        return;
    }
    const HUDData& data = *_hudData;
    if (data.OutOfAmmo()) {
        Write(ammoClipText, "0");
        Write(ammoClipMaxText, "0");
        Tint(ammoClipText, colorDanger);
        Tint(ammoClipMaxText, colorDanger);
        return;
    }
    // Undoes the danger colour that the out-of-ammo branch above may have left.
    Tint(ammoClipText, colorNormalText);
    Tint(ammoClipMaxText, colorNormalText);
    const float progress = data.ReloadingProgress.Value();
    // A progress of 0 or 1, within a small tolerance, means that no reload is under way, and the
    // clip count is shown. Anything between, such as 0.5, shows a dash.
    const bool ready = std::abs(progress) < 1e-4f || std::abs(progress - 1) < 1e-4f;
    Write(ammoClipText, ready ? std::to_string(data.CurrentClip.Value()) : "-");
    if (const WeaponDef* weapon = Weapon(data.CurrentWeaponId.Value())) {
        Write(ammoClipMaxText, std::to_string(weapon->ClipCapacity));
    }
}

// An unknown id leaves the previous icon and texts in place. The ammunition is refreshed too,
// because the clip capacity belongs to the weapon.
void PlayerStatsPanel::OnWeapon(const std::string& id) {
    const WeaponDef* weapon = Weapon(id);
    if (!weapon) {
        return;
    }
    OnAmmo();
    if (weaponIcon && iconsDatabase) {
        if (SpritePtr sprite = iconsDatabase->Find(weapon->Icon)) {
            weaponIcon->Source = std::move(sprite);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void MatchStatsPanel::Wake() {
    BuildUp();
    // UpdateScores writes a label only when its score changes, so the labels get their starting
    // text here.
    Write(labelScoreCT, "0");
    Write(labelScoreT, "0");
    for (const auto& [icons, color] : {std::pair{&iconsCT, colorCT}, std::pair{&iconsT, colorT}}) {
        for (const Handle<PlayerIcon>& icon : *icons) {
            if (icon) {
                icon->SetFrameColor(color);
                icon->ResetDead();
                icon->ResetImage();
            }
        }
    }
}

void MatchStatsPanel::OnDestroy() {
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void MatchStatsPanel::Update() {
    UpdateTimer();
    // The teams must be collected before the icons are updated: the arrays hold plain pointers to
    // player states, which are refilled each frame and read right after.
    UpdateTeams();
    UpdateIcons(iconsCT, teamCT, teamCTElements);
    UpdateIcons(iconsT, teamT, teamTElements);
    UpdateScores();
    if (bombIcon) {
        const GameModeBombDefuseController* controller = _gameModeBombDefuseController.Get();
        bombIcon->SetNormalizedTimer(controller && controller->Initialized() ? controller->NormalizedTimeToExplosion()
                                                                             : 0);
    }
}

void MatchStatsPanel::UpdateTimer() {
    const GameModeBombDefuseController* controller = _gameModeBombDefuseController.Get();
    // Any mode but None implies a controller, so the switch below can use the pointer without
    // another check.
    const RoundMode mode = controller && controller->Initialized() ? controller->CurrentMode() : RoundMode::None;
    TimeSpan left{};
    switch (mode) {
    case RoundMode::WarmingUp: left = controller->TimeToTheEndOfWarmingUp(); break;
    case RoundMode::BuyWeapons: left = controller->TimeToTheEndOfBuyingWeapons(); break;
    case RoundMode::Battle: left = controller->TimeToTheEndOfCurrentRound(); break;
    default: break;
    }
    const bool shown = mode == RoundMode::WarmingUp || mode == RoundMode::BuyWeapons || mode == RoundMode::Battle;
    if (labelTimer && labelTimer->Object().IsActiveSelf() != shown) {
        labelTimer->Object().SetActive(shown);
    }
    // The text is rewritten only once the time has moved by a full second from the value last
    // written. After a write at 90.0 seconds, 89.5 changes nothing and 89.0 writes 01:29. The
    // absolute difference also catches a jump upwards when a new phase begins.
    if (std::abs(left.Length - _labelTimerValue.Length) >= TicksPerSecond) {
        // Time that has run below zero shows as 00:00. Minutes are the total and do not wrap at an
        // hour, so 75 minutes show as 75:00.
        const TimeSpan shownValue{std::max<Ticks>(0, left.Length)};
        const int minutes = static_cast<int>(shownValue.Length / TicksPerMinute);
        Write(labelTimer, fmt::format("{:02}:{:02}", minutes, shownValue.Seconds()));
        _labelTimerValue = left;
    }
}

void MatchStatsPanel::UpdateTeams() {
    // Only the counts are reset. Entries at or beyond the count may still point to states from an
    // earlier frame and must not be read.
    teamCTElements = 0;
    teamTElements = 0;
    for (const PlayerScoreController* player : PlayerScoreController::Players()) {
        const Handle<net::Entity> entity = player->FindEntity();
        if (!entity || !entity->IsAttached()) {
            continue;
        }
        const ITutorialPlayerState& state = player->State();
        // Every team number other than this one goes to the T list.
        const bool defender = state.Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist);
        auto& team = defender ? teamCT : teamT;
        int& count = defender ? teamCTElements : teamTElements;
        // Players beyond MaxTeamPlayers get no icon; the check keeps the index inside the array.
        if (static_cast<std::size_t>(count) < MaxTeamPlayers) {
            team[static_cast<std::size_t>(count++)] = &state;
        }
    }
}

void MatchStatsPanel::UpdateIcons(std::vector<Handle<PlayerIcon>>& icons,
                                  const std::array<const ITutorialPlayerState*, MaxTeamPlayers>& team, int count) {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        PlayerIcon* icon = icons[i].Get();
        if (!icon) {
            continue;
        }
        // This test also guards the array access below, since count never exceeds MaxTeamPlayers
        // even if the template has more icons.
        if (static_cast<int>(i) >= count) {
            icon->Hide();
            continue;
        }
        const ITutorialPlayerState& state = *team[i];
        // A number from a peer that lies outside the table shows the default avatar, the table's first row.
        if (_avatars && !_avatars->empty()) {
            const int number = state.AvatarIdNumber.Get();
            const bool inside = number >= 0 && static_cast<std::size_t>(number) < _avatars->size();
            const PlayerAvatarDef& avatar = (*_avatars)[inside ? static_cast<std::size_t>(number) : 0];
            SpritePtr sprite = avatarsAtlas ? avatarsAtlas->Find(avatar.Foreground) : nullptr;
            // The picture is set only when it changes; a sprite missing from the atlas leaves the
            // old one.
            if (sprite && (!icon->image || icon->image->Source != sprite)) {
                icon->SetImage(std::move(sprite));
            }
        }
        icon->Show();
        // Acts only when the state and the mark differ, otherwise the death animation would
        // restart every frame. Icons belong to positions, not players: if the first player leaves,
        // the second moves to the first icon, and its avatar and mark are corrected in the same
        // pass.
        if (state.Dead.Get()) {
            if (!icon->MarkedDead()) {
                icon->SetDead();
            }
        } else if (icon->MarkedDead()) {
            icon->ResetDead();
        }
    }
}

void MatchStatsPanel::UpdateScores() {
    const GameModeBombDefuseController* controller = _gameModeBombDefuseController.Get();
    // Without a running controller the labels keep the last scores.
    if (!controller || !controller->Initialized()) {
        return;
    }
    const int ct = controller->GetScore(PlayerTeam::RizuruvTerrorist);
    const int t = controller->GetScore(PlayerTeam::Terrorist);
    if (ct != scoreCT) {
        scoreCT = ct;
        Write(labelScoreCT, std::to_string(ct));
    }
    if (t != scoreT) {
        scoreT = t;
        Write(labelScoreT, std::to_string(t));
    }
}

} // namespace kovar
