/*
 * Runs what a player sees after death: first a camera on the killer or at the victim's last view,
 * then the view of a living player with a panel about him. SpectatorScreen makes two cameras from
 * templates, one for the death sequence and one for observing, and puts them on the camera stack.
 * A new sequence first stops the one before, ends a freeze and drops the observed player. Update
 * refreshes the panels and leaves an observed player who has died, while LateUpdate keeps the
 * killer camera out of walls.
 */
#include "ui/match/spectator_screen.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "foundation/localization/localization.h"
#include "foundation/toolkit/transform_replicator.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/transform_watcher.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/modules/collection_module.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/match/player_healthbar.h"

#include <algorithm>

namespace kovar {
namespace {

/// Null for an entity that is no player.
const ITutorialPlayerState* StateOf(const net::Entity& entity) {
    return PlayerAccessPoint::Of(entity) ? &entity.State<ITutorialPlayerState>() : nullptr;
}

bool IsAlive(const net::Entity& entity) {
    const ITutorialPlayerState* state = StateOf(entity);
    return entity.IsAttached() && state && !state->Dead.Get();
}

Handle<net::Entity> EntityOf(const PlayerStaticAccess& player) {
    return player.FindEntity();
}

// A player whose entity is gone counts as dead, so Update leaves him just as it leaves one who was
// killed.
bool IsAlive(const Handle<PlayerStaticAccess>& player) {
    if (!player) {
        return false;
    }
    const Handle<net::Entity> entity = EntityOf(*player);
    return entity && IsAlive(*entity);
}

Handle<PlayerStaticAccess> PlayerOf(const net::Entity& entity) {
    const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(entity);
    return access ? access->PlayerStaticAccess : nullptr;
}

Handle<PlayerCameraData> CameraDataOf(const net::Entity& entity) {
    const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(entity);
    return access ? access->PlayerCameraData : nullptr;
}

/// Numbers from peers index the tables only when they lie inside them; anything else shows the table's first row.
template <class Row>
const Row* RowAt(const DefList<Row>* rows, int index) {
    if (!rows || rows->empty()) {
        return nullptr;
    }
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < rows->size();
    return &(*rows)[inside ? static_cast<std::size_t>(index) : 0];
}

void SetSprite(const Handle<ImageView>& image, const std::shared_ptr<SpriteAtlas>& atlas, const std::string& name) {
    if (!image || !atlas) {
        return;
    }
    // A name that the atlas lacks keeps the picture already shown.
    if (SpritePtr sprite = atlas->Find(name)) {
        image->Source = std::move(sprite);
    }
}

/// What both panels show of a player: name, avatar, flag, kills, deaths and the team colours.
struct PanelParts {
    // Everything is held by reference and filled by position, so the struct must not outlive the
    // call it is built for, and its members must keep the order used in both Display methods.
    const std::shared_ptr<SpriteAtlas>& Atlas;
    const Handle<ImageView>& Icon;
    const Handle<ImageView>& Flag;
    const Handle<Label>& Name;
    const Handle<Label>& Kills;
    const Handle<Label>& Deaths;
    const std::vector<Handle<ImageView>>& TeamColored;
    const SpectatorTeamLook& Look;
    const std::string& KillsKey;
    const std::string& DeathsKey;
};

void FillCommon(const PanelParts& parts, const ITutorialPlayerState& state, const DefList<PlayerAvatarDef>* avatars,
                const DefList<PlayerFlagDef>* flags, const ILocalization* localization) {
    if (parts.Name) {
        // Nicknames come from other players; as plain text, markup in a name is shown and not
        // applied.
        parts.Name->RichText = false;
        parts.Name->Text = state.NickName.Get();
    }
    if (const PlayerAvatarDef* avatar = RowAt(avatars, state.AvatarIdNumber.Get())) {
        SetSprite(parts.Icon, parts.Atlas, avatar->Foreground);
    }
    if (const PlayerFlagDef* flag = RowAt(flags, state.FlagIdNumber.Get())) {
        SetSprite(parts.Flag, parts.Atlas, flag->Sprite);
    }
    const auto format = [localization](const std::string& key, int value) {
        return localization ? localization->Format(key, value) : std::to_string(value);
    };
    if (parts.Kills) {
        parts.Kills->Text = format(parts.KillsKey, state.Frags.Get());
    }
    if (parts.Deaths) {
        parts.Deaths->Text = format(parts.DeathsKey, state.Deaths.Get());
    }
    const bool defenders = state.Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist);
    for (const Handle<ImageView>& image : parts.TeamColored) {
        if (image) {
            image->Tint = defenders ? parts.Look.teamcolorCT : parts.Look.teamcolorT;
        }
    }
}

/// The killer cameras stand a few steps from the killer, and a crate or a wall may come between, or around the
/// point, as he moves. The camera is pulled in towards him along its line of sight, as the live camera is.
Vec3 ClearOfWalls(const PlayerCameraData& killer, Vec3 point) {
    constexpr float Radius = 0.25f;
    const Handle<SceneObject> focus = killer.KillerCameraFoqusPoint();
    if (!focus) {
        return point;
    }
    const Vec3 offset = point - focus->Position();
    const float reach = glm::length(offset);
    if (reach < 1e-4f) {
        return point;
    }
    // Keeps the direction and shortens the distance: for a point 4 units away with 2.5 units
    // clear, the result lies 2.5 units from the focus.
    return focus->Position() +
           offset / reach *
               CameraController::ClearReach(focus->Position(), offset, reach, Radius, killer.killerCameraRaycastMask);
}

/// Turns by at most `maxDegrees`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    // With 90 degrees to go and a limit of 9, the result is a tenth of the way. An angle within
    // the limit gives the goal exactly, which also keeps a zero angle out of the division.
    const float angle = Angle(from, to);
    return angle <= maxDegrees || angle <= 0 ? to : Slerp(from, to, maxDegrees / angle);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------

void SpectatorScreenObserverPanel::Wake() {
    BuildUp();
    if (next) {
        next->Clicked.Subscribe(this, [this] { onNextClick.Raise(); });
    }
    if (previous) {
        previous->Clicked.Subscribe(this, [this] { onPreviousClick.Raise(); });
    }
}

void SpectatorScreenObserverPanel::OnDestroy() {
    if (next) {
        next->Clicked.Unsubscribe(this);
    }
    if (previous) {
        previous->Clicked.Unsubscribe(this);
    }
}

// The keys raise the same events as the buttons. When both go down in one frame, only next counts.
void SpectatorScreenObserverPanel::Update() {
    if (Input::WentDown(nextKey)) {
        onNextClick.Raise();
    } else if (Input::WentDown(previousKey)) {
        onPreviousClick.Raise();
    }
}

// SpectatorScreen calls this every frame for the observed player, so the panel follows his kills,
// team and weapon. An entity that is no player leaves it unchanged.
void SpectatorScreenObserverPanel::Display(const net::Entity& player) {
    const ITutorialPlayerState* state = StateOf(player);
    if (!state) {
        return;
    }
    FillCommon({iconsAtlas, icon, flag, nameLabel, killsLabel, deathsLabel, teamcoloredDetails, teamLook,
                killsLocalizationKey, deathsLocalizationKey},
               *state, _avatarsDefs.Get(), _flagsDefs.Get(), _localization.Get());
    // The weapon in hand: the primary one when it is drawn, else the pistol, whose empty slot means the own skin.
    std::optional<int> itemId;
    // An item id of 0 counts as filled, hence the tests for 0 and above. With index 0 and primary
    // 12 the item is 12; with index 0 and an empty primary slot the choice falls to the pistol.
    if (state->WeaponIndex.Get() == 0 && state->PrimaryWeapon.ItemId.Get() >= 0) {
        itemId = state->PrimaryWeapon.ItemId.Get();
    } else if (state->SecondaryWeapon.ItemId.Get() >= 0) {
        itemId = state->SecondaryWeapon.ItemId.Get();
    } else if (_collectionModule) {
        // Without a profile there is no own skin to show, and the icon stays as it is.
        itemId = _collectionModule->GetOwnEquippedWeaponItemIdNum("weapon_p250");
    }
    if (itemId) {
        const ItemDef* item = nullptr;
        if (_itemDefs) {
            const auto found = std::ranges::find(*_itemDefs, *itemId, &ItemDef::IdNumber);
            item = found == _itemDefs->end() ? nullptr : &*found;
        }
        if (item) {
            SetSprite(weapon, iconsAtlas, item->Icon);
        } else if (_missingItem != *itemId) {
            // Once for each missing number: the panel is refreshed every frame.
            Console::Error("itemDef IS NULL OR NOT FOUND");
        }
        // A number that is found resets the mark, so a missing one is reported again if it comes
        // back later: 40, 40, 12, 40 with only 12 known gives two reports.
        _missingItem = item ? -1 : *itemId;
    }
    const bool defenders = state->Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist);
    if (teamLogo) {
        teamLogo->Source = defenders ? teamLook.logoCT : teamLook.logoT;
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void SpectatorScreenKillerPanel::Wake() {
    BuildUp();
    if (animator) {
        _fader.emplace(*animator);
    }
}

void SpectatorScreenKillerPanel::OnDestroy() {
    if (_fader) {
        _fader->Stop();
    }
}

void SpectatorScreenKillerPanel::SetTrigger(const std::string& trigger) {
    if (!_fader || !_fader->TargetCanvasGroup) {
        return;
    }
    if (trigger == fadeInTrigger) {
        _fader->Transit(0, 1, fadeDuration);
    } else if (trigger == fadeOutTrigger) {
        // Starts from the alpha reached so far, so a fade-in cut off at 0.4 goes from 0.4 to 0
        // without a jump.
        _fader->Transit(_fader->TargetCanvasGroup->Alpha, 0, fadeDuration);
    } else if (trigger == showTrigger) {
        _fader->Stop();
        _fader->SetAlpha(1);
    } else if (trigger == hideTrigger) {
        _fader->Stop();
        _fader->SetAlpha(0);
    }
}

void SpectatorScreenKillerPanel::Display(const net::Entity& player) {
    const ITutorialPlayerState* state = StateOf(player);
    if (!state) {
        return;
    }
    FillCommon({iconsAtlas, icon, flag, nameLabel, killsLabel, deathsLabel, teamcoloredDetails, teamLook,
                killsLocalizationKey, deathsLocalizationKey},
               *state, _avatarsDefs.Get(), _flagsDefs.Get(), _localization.Get());
    // Unlike the observer panel, this takes the weapon from the player's weapon kit and not from
    // the ids in the state. With no active weapon the icon stays as it is.
    const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(player);
    const PlayerWeaponSlot* active =
        access && access->PlayerWeaponKit ? access->PlayerWeaponKit->activeWeapon() : nullptr;
    if (const ItemDef* item = active ? active->weaponItemDef() : nullptr) {
        SetSprite(weapon, iconsAtlas, item->Icon);
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void KillCameraPopup::SetImage(std::shared_ptr<Texture> texture) {
    if (image) {
        image->Source = std::move(texture);
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void SpectatorScreen::Wake() {
    BuildUp();
    if (observerPanel) {
        observerPanel->onNextClick.Subscribe(this, &SpectatorScreen::SwitchNext);
        observerPanel->onPreviousClick.Subscribe(this, &SpectatorScreen::SwitchPrevious);
    }
}

// Routines are stopped before the cameras they use are destroyed. Each step must also work when
// there is nothing to undo, because OnDestroy runs all of this again.
void SpectatorScreen::OnDisable() {
    _sequence.Stop();
    StopLeaveDeadWait();
    EndFreeze();
    RemoveKillerCamera();
    RemoveObserverCamera();
}

void SpectatorScreen::OnDestroy() {
    OnDisable();
}

void SpectatorScreen::Update() {
    if (currentPlayer) {
        if (const Handle<net::Entity> entity = EntityOf(*currentPlayer); entity && observerPanel) {
            observerPanel->Display(*entity);
        }
        if (!IsAlive(currentPlayer) && !autoSwicthDeadRoutine.IsRunning()) {
            autoSwicthDeadRoutine = StartRoutine(LeaveDeadWait());
        }
    } else {
        StopLeaveDeadWait();
    }
    // In freeze mode the panel keeps the values written when the sequence began, like the still
    // picture it goes with.
    if (currentKiller && killerCameraMode != KillerCameraModes::Freeze && killerPanel) {
        killerPanel->Display(*currentKiller);
    }
}

void SpectatorScreen::LateUpdate() {
    // Follow mode takes over the vantage's position, which may lie behind a wall, so the pull-in
    // is repeated each frame. _shownKiller is set only after the approach in KillerToObserver,
    // which until then applies ClearOfWalls itself.
    if (killerCamera && _shownKiller) {
        SceneObject& camera = killerCamera->Object();
        camera.SetPosition(ClearOfWalls(*_shownKiller, camera.Position()));
    }
}

Routine SpectatorScreen::LeaveDeadWait() {
    float timer = 0;
    while (timer < autoSwitchObserverDelay && !IsAlive(currentPlayer)) {
        co_await NextFrame{};
        timer += Time::Delta();
    }
    // The handle is emptied first because SwitchPlayer stops the wait it finds there, which would
    // be this very routine.
    autoSwicthDeadRoutine = {};
    SwitchPlayer(+1);
}

void SpectatorScreen::StopLeaveDeadWait() {
    autoSwicthDeadRoutine.Stop();
    autoSwicthDeadRoutine = {};
}

void SpectatorScreen::EnsureObserverCamera() {
    if (observerCamera || !playerCameraTemplate) {
        return;
    }
    SceneObject& made = Instantiate(playerCameraTemplate);
    observerCamera = made.GetComponent<PlayerCamera>();
    if (!observerCamera) {
        Destroy(made);
        return;
    }
    if (_cameraStack && observerCamera->_camera) {
        _cameraStack->Push(observerCamera->_camera);
    }
}

// The camera leaves the stack before its object is destroyed, so that the stack keeps no camera
// whose object is gone. The emptied handle lets EnsureObserverCamera make a new one.
void SpectatorScreen::RemoveObserverCamera() {
    if (!observerCamera) {
        return;
    }
    if (_cameraStack && observerCamera->_camera) {
        _cameraStack->RemoveCamera(observerCamera->_camera);
    }
    Destroy(Handle<SceneObject>(&observerCamera->Object()));
    observerCamera = {};
}

void SpectatorScreen::Observe(PlayerStaticAccess& player) {
    currentPlayer = player;
    if (!observerCamera) {
        return;
    }
    const Handle<net::Entity> entity = EntityOf(player);
    observerCamera->SetCameraData(entity ? CameraDataOf(*entity).Get() : nullptr);
}

void SpectatorScreen::SwitchPlayer(PlayerStaticAccess& player) {
    // A wait still running was meant for the player observed before and would move on from the new
    // one.
    StopLeaveDeadWait();
    EnsureObserverCamera();
    Observe(player);
}

void SpectatorScreen::SwitchPlayer(int offset) {
    StopLeaveDeadWait();
    EnsureObserverCamera();
    // Living players of any team are gathered in registry order, and the offset steps through this
    // list.
    std::vector<Handle<PlayerStaticAccess>> candidates;
    for (PlayerRegistry* registry : PlayerRegistry::Instances()) {
        const Handle<net::Entity> entity = registry->FindEntity();
        if (!entity || !IsAlive(*entity)) {
            continue;
        }
        if (const Handle<PlayerStaticAccess> player = PlayerOf(*entity)) {
            candidates.push_back(player);
        }
    }
    if (candidates.empty()) {
        // currentPlayer is kept. If he is dead, Update starts the wait anew and the search is
        // repeated after it.
        return;
    }
    const auto count = static_cast<int>(candidates.size());
    const auto found = std::ranges::find(candidates, currentPlayer);
    int index = 0;
    // The remainder of a negative number is negative in C++, hence the added count: from index 0
    // of 3, offset -1 gives 2, and from index 2, offset +1 wraps to 0. A player who is no longer
    // in the list leads to index 0.
    if (currentPlayer && found != candidates.end()) {
        index = ((static_cast<int>(found - candidates.begin()) + offset) % count + count) % count;
    }
    Observe(*candidates[static_cast<std::size_t>(index)]);
}

void SpectatorScreen::SetPanels(bool observer, bool killer) {
    SetShown(observerPanel, observer);
    SetShown(killerPanel, killer);
}

// A target who is dead, gone or no player is replaced by a living one where there is any. The
// sequence stops first, since it would go on to change the panels and cameras set here.
void SpectatorScreen::DisplayObserver(net::Entity* target) {
    _sequence.Stop();
    SetPanels(true, false);
    RemoveKillerCamera();
    const Handle<PlayerStaticAccess> player = target ? PlayerOf(*target) : nullptr;
    if (player && IsAlive(*target)) {
        SwitchPlayer(*player);
    } else {
        SwitchPlayer(+1);
    }
}

void SpectatorScreen::DisplayKillerToObserver(net::Entity& killer, net::Entity& victim) {
    currentKiller = killer;
    StartSequence(KillerToObserver(killer, victim));
}

void SpectatorScreen::DisplayVictimToObserver(net::Entity& victim) {
    StartSequence(VictimToObserver(victim));
}

// Both death sequences start here. The cleanup happens even when the screen is inactive; only the
// start is left out then.
void SpectatorScreen::StartSequence(Routine sequence) {
    _sequence.Stop();
    EndFreeze();
    // Nobody is observed during a death camera. A player kept from an earlier death would otherwise be left when he
    // is dead, and that switch would put the observer camera over the death camera.
    currentPlayer = {};
    StopLeaveDeadWait();
    RemoveObserverCamera();
    if (!Object().IsActive()) {
        return;
    }
    _sequence = StartRoutine(std::move(sequence));
}

void SpectatorScreen::MakeKillerCamera(const net::Entity& victim) {
    // A killer camera left from an interrupted sequence is used again and only moved.
    if (!killerCamera && killerCameraTemplate) {
        SceneObject& made = Instantiate(killerCameraTemplate);
        killerCamera = made.GetComponent<Camera>();
        if (!killerCamera) {
            Destroy(made);
            return;
        }
        if (_cameraStack) {
            _cameraStack->Push(killerCamera);
        }
    }
    if (!killerCamera) {
        return;
    }
    const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(victim);
    if (access && access->PlayerCameraController) {
        SceneObject& camera = killerCamera->Object();
        // The view begins where the victim's own camera last was, so the picture does not jump at
        // death.
        camera.SetPosition(access->PlayerCameraController->playerCameraLastPosition);
        camera.SetRotation(access->PlayerCameraController->playerCameraLastRotation);
    }
}

void SpectatorScreen::RemoveKillerCamera() {
    if (!killerCamera) {
        return;
    }
    if (_cameraStack) {
        _cameraStack->RemoveCamera(killerCamera);
    }
    Destroy(Handle<SceneObject>(&killerCamera->Object()));
    killerCamera = {};
    // Cleared with the camera, so that LateUpdate does not measure a new camera against the killer
    // before while it is still on its way.
    _shownKiller = {};
}

void SpectatorScreen::StickKillerCamera(const Handle<SceneObject>& source) {
    if (!killerCamera) {
        return;
    }
    if (const Handle<TransformReplicator> replicator = killerCamera->GetComponent<TransformReplicator>()) {
        // The vantage is the source and the camera itself the target. Both are set before
        // enabling, so that the replicator does not work from older ones.
        replicator->SetTarget(Handle<SceneObject>(&killerCamera->Object()));
        replicator->SetSource(source);
        replicator->SetEnabled(true);
    }
}

void SpectatorScreen::LockKillerCameraWatch(const Handle<SceneObject>& target) {
    if (!killerCamera) {
        return;
    }
    if (const Handle<TransformWatcher> watcher = killerCamera->GetComponent<TransformWatcher>()) {
        watcher->Target = target;
        watcher->SetEnabled(true);
    }
}

void SpectatorScreen::FreezeKillerCamera() {
    _freeze.Stop();
    _freeze = StartRoutine(FreezeSequence());
}

Routine SpectatorScreen::FreezeSequence() {
    PlayerHealthbarView::Visible() = false;
    // Remembers that the bars were hidden here: their visibility is shared, and EndFreeze turns it
    // back on only after a freeze.
    _healthBarsHidden = true;
    // Waiting for the end of the frame lets the hidden bars and LateUpdate's camera correction
    // take effect before the picture is taken.
    co_await EndOfFrame{};
    if (killerCamera) {
        _frozenPicture = CameraUtils::RenderToImage(*killerCamera);
    }
    if (_gui) {
        if (const Handle<KillCameraPopup> popup = _gui->Show<KillCameraPopup>(GuiScreenType::Background)) {
            popup->SetImage(_frozenPicture);
        }
    }
    co_await WaitSeconds{observerModeDelay};
    EndFreeze();
}

// Called at the end of a freeze and from cleanup, so it must also work when none is running. The
// popup is closed before the picture is released.
void SpectatorScreen::EndFreeze() {
    _freeze.Stop();
    _freeze = {};
    if (_healthBarsHidden) {
        PlayerHealthbarView::Visible() = true;
        _healthBarsHidden = false;
    }
    if (_gui) {
        _gui->Close<KillCameraPopup>();
    }
    _frozenPicture.reset();
}

Routine SpectatorScreen::KillerToObserver(Handle<net::Entity> killer, Handle<net::Entity> victim) {
    SetPanels(false, true);
    const Handle<PlayerCameraData> killerData = killer ? CameraDataOf(*killer) : nullptr;
    // The share of the move done per second: a duration of 2 gives 0.5. With a duration of 0 the
    // move loop does not run at all, and the large number only avoids a division by zero.
    const float focusSpeed = foqusKillerDuration > 0 ? 1 / foqusKillerDuration : 1e6f;
    if (victim) {
        MakeKillerCamera(*victim);
    }
    // The point near the killer from which he is seen; it is looked for again as he moves.
    const auto vantage = [killerData] { return killerData ? killerData->PrefferedKillerCamera() : nullptr; };
    const Handle<SceneObject> first = vantage();
    // Measured once, so the speed stays even. With 6 units, a duration of 2 and a frame of 0.1
    // seconds, a step is at most 0.3 units and 9 degrees; half a turn fits into the whole
    // duration.
    const float distance =
        killerCamera && first
            ? glm::length(ClearOfWalls(*killerData, first->Position()) - killerCamera->Object().Position())
            : 0;
    if (killer && killerPanel) {
        killerPanel->Display(*killer);
        killerPanel->FadeIn();
    }
    // A killer who leaves the match ends the sequence at once: there is nobody left to show.
    const auto waitWhileKillerStays = [killer](float seconds) {
        const float end = Time::Now() + seconds;
        return WaitUntil{[killer, end] { return !killer || Time::Now() >= end; }};
    };
    co_await waitWhileKillerStays(foqusKillerDelay);
    float spent = 0;
    while (spent < foqusKillerDuration && killer && killerCamera) {
        const Handle<SceneObject> target = vantage();
        if (!target) {
            break;
        }
        SceneObject& camera = killerCamera->Object();
        const float dt = Time::Delta();
        camera.SetPosition(
            MoveTowards(camera.Position(), ClearOfWalls(*killerData, target->Position()), distance * focusSpeed * dt));
        camera.SetRotation(RotateTowards(camera.Rotation(), target->Rotation(), focusSpeed * 180 * dt));
        co_await NextFrame{};
        spent += Time::Delta();
    }
    // The approach may end short, for example because the killer moved, so the camera is now put
    // in place in one step. From here LateUpdate and the chosen mode take over.
    if (const Handle<SceneObject> target = killer ? vantage() : nullptr; target && killerCamera) {
        killerCamera->Object().SetPosition(ClearOfWalls(*killerData, target->Position()));
        killerCamera->Object().SetRotation(target->Rotation());
        _shownKiller = killerData;
        switch (killerCameraMode) {
        case KillerCameraModes::Follow: StickKillerCamera(target); break;
        case KillerCameraModes::Watch: LockKillerCameraWatch(killerData->KillerCameraFoqusPoint()); break;
        case KillerCameraModes::Freeze: FreezeKillerCamera(); break;
        }
    }
    // The panel fades during the last second. With a delay of 4 the killer is shown for 3 seconds
    // and then 1 more; with 0.5 the first wait is 0 and the second still 1.
    co_await waitWhileKillerStays(std::max(0.0f, observerModeDelay - 1));
    if (killer && killerPanel) {
        killerPanel->FadeOut();
    }
    co_await waitWhileKillerStays(1);
    // While the killer stays, FreezeSequence ends the freeze by itself; if he left, it would still
    // be waiting.
    if (!killer) {
        EndFreeze();
    }
    SetPanels(true, false);
    // The death camera goes before SwitchPlayer puts the observer camera on the stack.
    RemoveKillerCamera();
    const Handle<PlayerStaticAccess> player = killer && IsAlive(*killer) ? PlayerOf(*killer) : nullptr;
    if (player) {
        SwitchPlayer(*player);
    } else {
        SwitchPlayer(+1);
    }
    if (killerData) {
        killerData->SetPrefferedKillerCamera(nullptr);
    }
}

Routine SpectatorScreen::VictimToObserver(Handle<net::Entity> victim) {
    SetPanels(false, false);
    if (victim) {
        MakeKillerCamera(*victim);
    }
    co_await WaitSeconds{autoSwitchObserverDelay};
    // With nobody left alive there is no one to switch to, so the camera stays at the victim's
    // last view instead of being removed with no replacement.
    const bool anyoneAlive = std::ranges::any_of(PlayerRegistry::Instances(), [](PlayerRegistry* registry) {
        const Handle<net::Entity> entity = registry->FindEntity();
        return entity && IsAlive(*entity);
    });
    if (anyoneAlive) {
        RemoveKillerCamera();
        SetPanels(true, false);
        SwitchPlayer(+1);
    }
}

} // namespace kovar
