/*
 * Hands a dropped bomb to the player who touches it and then destroys the networked object. Update
 * keeps a once-a-second count of living human attackers going, which decides when the trigger
 * volume grows.
 */
#include "match/gameplay/round/pickable_bomb.h"

#include "engine/audio/audio.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/bomb_picker.h"
#include "match/net/player_state.h"

namespace kovar {

void PickableBomb::Update() {
    // CheckLiving ends after its one-second wait, so starting it again here is what makes it
    // repeat.
    if (!checkLivingRoutine.IsRunning()) {
        checkLivingRoutine = StartRoutine(CheckLiving());
    }
}

Routine PickableBomb::CheckLiving() {
    int livingHumans = 0;
    for (PlayerRegistry* player : PlayerRegistry::Instances()) {
        const ITutorialPlayerState& state = player->State();
        livingHumans += state.Team.Get() == ToNumber(PlayerTeam::Terrorist) && !state.Dead &&
                        !EntityUtils::IsBot(player->GetEntity());
    }
    if (livingHumans == 0 && collider) {
        collider->SetSize(Vec3(ExpandedSize));
    }
    co_await WaitSeconds{1};
}

void PickableBomb::OnTriggerEnter(Collider& other) {
    // The owner alone decides who gets the bomb, and trigger volumes do not count as a touch.
    if (!GetEntity().IsOwner() || !GetEntity().IsAttached() || other.IsTrigger()) {
        return;
    }
    const Handle<PlayerAccessPoint> accessPoint = other.Object().Root().GetComponent<PlayerAccessPoint>();
    // PickUp comes last because it changes the player's state.
    if (!accessPoint || !accessPoint->BombPicker || !accessPoint->BombPicker->PickUp()) {
        return;
    }
    Audio::PlayAt("w_ssg08_clipin", Object().Position());
    net::Network::Current().Destroy(FindEntity());
}

} // namespace kovar
