/*
 * Draws the laser by rewriting the two ends of a supplied line each frame. The crosshair signal
 * only stores a world position; LateUpdate then checks the active slot, ties the replicator to the
 * muzzle when the model changes, and moves the line's far end. Losing control or being destroyed
 * removes the line, after which LateUpdate does nothing.
 */
#include "match/gameplay/view/player_laser_aim_effect.h"

#include "engine/render/line_renderer.h"
#include "foundation/signals/signal_bus.h"
#include "foundation/toolkit/transform_replicator.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {

void PlayerLaserAimEffect::Wake() {
    BuildUp();
}

void PlayerLaserAimEffect::OnCrosshairUpdate(const CrosshairPositionUpdateSignal& signal) {
    _crosshairPos = signal.WorldPosition;
}

// Safe to run twice, as losing control and then being destroyed does: the handle is emptied once
// the line's object is destroyed.
void PlayerLaserAimEffect::RemoveLine() {
    if (_lineRenderer) {
        Destroy(_lineRenderer->Object());
        _lineRenderer = {};
    }
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void PlayerLaserAimEffect::ControlLost() {
    RemoveLine();
}

void PlayerLaserAimEffect::OnDestroy() {
    RemoveLine();
}

void PlayerLaserAimEffect::LateUpdate() {
    if (!_lineRenderer) {
        return;
    }
    // Hidden first, so that every early return below leaves no laser on screen.
    _lineRenderer->SetEnabled(false);
    PlayerWeaponSlot* slot = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    if (!slot || !slot->WeaponDef() || slot->EquippingInProgress(slot->Now()) ||
        slot->ReloadingInProgress(slot->Now())) {
        return;
    }
    if (slot->SlotType != WeaponType::Primary && slot->SlotType != WeaponType::Secondary) {
        // Forgetting the model makes the next gun set the replicator's source again, even if it is
        // the same gun.
        _weaponView = {};
        return;
    }
    const Handle<WeaponView> shown = slot->weaponView ? slot->weaponView->view : nullptr;
    // While the slot shows no model this holds every frame, so the source stays at the slot's fire
    // point until a model appears.
    if (_weaponView != shown || !_weaponView) {
        _weaponView = shown;
        if (_transformReplicator) {
            _transformReplicator->SetSource(shown && shown->_pointMuzzle ? shown->_pointMuzzle : slot->FireSourcePoint);
        }
    }
    _lineRenderer->SetEnabled(true);
    for (std::size_t i = 0; i < positions.size() && i < _lineRenderer->Points.size(); ++i) {
        positions[i] = _lineRenderer->Points[i];
    }
    // The line's points are local to its object, so the world position of the crosshair is
    // converted. The first point keeps the value copied from the line.
    positions[1] = _lineRenderer->Object().InverseTransformPoint(_crosshairPos);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        _lineRenderer->SetPosition(i, positions[i]);
    }
}

} // namespace kovar
