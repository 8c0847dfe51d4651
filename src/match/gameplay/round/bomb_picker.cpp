/*
 * Keeps the carrier's backpack in step with the player's state: Update works out its visibility
 * anew on this peer, while PickUp and RemoveBomb change the HasBomb flag that it reads.
 */
#include "match/gameplay/round/bomb_picker.h"

#include "engine/audio/audio.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_team.h"

namespace kovar {

void BombPicker::Start() {
    if (backpack) {
        backpack->SetActive(false);
    }
}

void BombPicker::Update() {
    if (backpack) {
        backpack->SetActive(State().HasBomb && !State().Planting && !(EntityIsLocalPlayer() && LocalPlayerIsSniping()));
    }
}

bool BombPicker::EntityIsLocalPlayer() const {
    return EntityUtils::IsLocalPlayer(GetEntity());
}

bool BombPicker::LocalPlayerIsSniping() const {
    // What the local player asks for is the input that its controller reads.
    const Handle<PlayerInputController> controller = GetComponent<PlayerInputController>();
    // With no controller or no input on this object, the answer is that nobody is sniping.
    return controller && controller->Input && controller->Input->IsSniping;
}

bool BombPicker::PickUp() {
    if (State().Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist) || State().HasBomb || State().Dead) {
        return false;
    }
    // The true returned below means that the checks passed; the sound and the flag are the owner's
    // part.
    if (GetEntity().IsOwner()) {
        Audio::PlayOn(pickUpSound, Object());
        State().HasBomb = true;
    }
    return true;
}

void BombPicker::RemoveBomb() {
    State().HasBomb = false;
}

} // namespace kovar
