#pragma once

#include "engine/net/entity_behaviour.h"
#include "match/net/player_state.h"

#include <string>

namespace kovar {

/// The carrier's side of the bomb: the replicated HasBomb, shown as a backpack on every peer.
class BombPicker final : public net::EntityBehaviour<ITutorialPlayerState> {
public:
    /// May be absent.
    Handle<SceneObject> backpack;
    /// Heard where the player picks the bomb up.
    std::string pickUpSound = "c4_disarm";

    /// On the server. Refuses a defender, a player who has the bomb already and the dead.
    bool PickUp();
    void RemoveBomb();

    bool EntityIsLocalPlayer() const;
    /// The carrier who looks through his scope does not see his own backpack; the others still do.
    bool LocalPlayerIsSniping() const;

private:
    void Start() override;
    void Update() override;
};

} // namespace kovar
