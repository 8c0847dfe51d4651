#include "match/gameplay/round/bomb_picker.h"

#include "engine/audio/audio.h"
#include "match/gameplay/player/player_team.h"

namespace kovar {

void BombPicker::Start() {
    if (backpack) {
        backpack->SetActive(false);
    }
}

void BombPicker::Update() {
    if (backpack) {
        // Whether the local player looks through a scope is the HUD's to say; until it does, the carrier always
        // shows the backpack.
        backpack->SetActive(State().HasBomb && !State().Planting);
    }
}

bool BombPicker::PickUp() {
    if (State().Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist) || State().HasBomb || State().Dead) {
        return false;
    }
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
