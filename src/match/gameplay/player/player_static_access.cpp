/*
 * Holds, per engine, the local human player and the list of attached players. Both are filled by
 * network callbacks and emptied by the opposite callback or by destruction.
 */
#include "match/gameplay/player/player_static_access.h"

#include "engine/scene/per_engine.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/net/net_templates.h"

namespace kovar {
namespace {

PerEngine<Handle<PlayerStaticAccess>> localPlayer;
PerEngine<std::vector<PlayerRegistry*>> attachedPlayers;

} // namespace

Handle<PlayerStaticAccess> PlayerStaticAccess::LocalPlayer() {
    return *localPlayer;
}

bool PlayerStaticAccess::Exist() const {
    const Handle<PlayerStaticAccess>& local = *localPlayer;
    const Handle<net::Entity> entity = FindEntity();
    return local && entity && entity->IsAttached();
}

PlayerTeam PlayerStaticAccess::Team() const {
    // Without an attached player the answer is Terrorist, as for every team number but 1.
    return Exist() && State().Team.Get() == 1 ? PlayerTeam::RizuruvTerrorist : PlayerTeam::Terrorist;
}

void PlayerStaticAccess::ControlGained() {
    if (GetEntity().GetTemplateId() == NetTemplates::TutorialPlayer) {
        *localPlayer = this;
    }
}

void PlayerStaticAccess::Forget() {
    // Another player may have taken the slot since, and must keep it.
    if (localPlayer->Get() == this) {
        *localPlayer = nullptr;
    }
}

const std::vector<PlayerRegistry*>& PlayerRegistry::Instances() {
    return *attachedPlayers;
}

void PlayerRegistry::Attached() {
    attachedPlayers->push_back(this);
}

void PlayerRegistry::Detached() {
    std::erase(*attachedPlayers, this);
}

void PlayerRegistry::OnDestroy() {
    // Finds nothing after a Detached; without one, it keeps a dangling pointer out of the list.
    std::erase(*attachedPlayers, this);
}

} // namespace kovar
