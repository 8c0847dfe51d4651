/*
 * Ties a player's replicated state to his scene object and to local signals. Attached binds the
 * pose, subscribes to state changes, announces the attachment and then sees to the advertisement
 * bonus. After that the change callbacks drive the rest: hiding moves the player away, and the
 * signals about hiding, team and rewards go out only for the player that this peer controls.
 */
#include "match/gameplay/player/player_entity.h"

#include "engine/core/console.h"
#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"

namespace kovar {

// Looked up until the registry knows the entity, then kept; a null result is not remembered as
// final, so an early call does no harm to later ones.
Handle<TutorialPlayerObject> PlayerEntity::PlayerObject() {
    if (!_playerObject) {
        _playerObject = TutorialPlayerObjectRegistry::GetPlayer(GetEntity());
    }
    return _playerObject;
}

Handle<PlayerStaticAccess> PlayerEntity::LocalPlayer() {
    return PlayerStaticAccess::LocalPlayer();
}

bool PlayerEntity::EntityIsLocalPlayer() const {
    return EntityUtils::IsLocalPlayer(GetEntity());
}

void PlayerEntity::LogState() const {
    const net::Entity& entity = GetEntity();
    const auto name = [](const Handle<net::Connection>& connection) {
        return connection ? connection->RemoteEndpoint().ToString() : std::string("null");
    };
    Console::Info("entity.Controller: {}", name(entity.Controller()));
    Console::Info("entity.HasControl: {}", entity.HasControl());
    Console::Info("entity.IsControlled: {}", entity.IsControlled());
    Console::Info("entity.IsOwner: {}", entity.IsOwner());
    Console::Info("entity.Source: {}", name(entity.Source()));
    Console::Info("entity.IsController(entity.Controller): {}", entity.IsController(entity.Controller().Get()));
}

void PlayerEntity::Attached() {
    BuildUp();
    // The replicated pose is the root's: the motor moves the root, and proxies are drawn from it.
    State().Transform.Bind(Object().Root());
    State().AddCallback("Hidden", this, &PlayerEntity::OnHiddenChanged);
    State().AddCallback("NickName", this, &PlayerEntity::OnNickNameChanged);
    State().AddCallback("Team", this, &PlayerEntity::OnTeamChanged);
    // Set before the events are raised, so that their handlers already find the player attached,
    // with the callbacks above in place.
    _isAttached = true;
    onPreAttached.Raise();
    onPostAttached.Raise();
    RequireBonusCash();
}

void PlayerEntity::RequireBonusCash() {
    if (!_advertisementBonusModule || !_advertisementBonusModule->BattleCashBonusActive.Value()) {
        return;
    }
    net::Entity& entity = GetEntity();
    // A controlling peer only asks: the event names the player, and GlobalServerCallbacks heeds it
    // only from the server or from the connection that controls him.
    if (EntityIsLocalPlayer()) {
        Console::Warning("REQUIRING BONUS CASH FOR {}", State().NickName.Get());
        auto request = RequireBonusEvent::Create(net::GlobalTargets::Everyone);
        request.PlayerId = entity.Id();
        request.Send();
    } else if (entity.IsOwner() && !NetHeadlessUtils::IsDedicatedServer() && !EntityUtils::IsBot(entity)) {
        // A local host's own human players are attached before control is handed out.
        Console::Warning("REQUIRING BONUS CASH FOR {}", State().NickName.Get());
        // The owner can write the state directly, so no event is needed here. Dedicated servers
        // are left out because the humans they own are played elsewhere.
        State().BonusCash = true;
    }
}

void PlayerEntity::ControlGained() {
    _isControlGained = true;
    onControlGained.Raise();
}

void PlayerEntity::LogHidden() {
    // Hidden can change before the name is known. The line is then put off until OnNickNameChanged
    // finds a name, and shows the value of Hidden at that time.
    _hiddenLogWaitsForName = State().NickName.Get().empty();
    if (!_hiddenLogWaitsForName) {
        Console::Warning("{} is now hidden: {}", State().NickName.Get(), State().Hidden.Get());
    }
}

void PlayerEntity::OnNickNameChanged() {
    if (_hiddenLogWaitsForName) {
        LogHidden();
    }
}

void PlayerEntity::OnHiddenChanged() {
    LogHidden();
    // Only hiding is handled; a player who becomes visible again is not moved from here.
    if (!State().Hidden.Get()) {
        return;
    }
    // Dead is set by the owner alone, while the move to the hide point below runs on each peer
    // that gets the change.
    if (GetEntity().IsOwner()) {
        State().Dead = true;
    }
    // Team 1 has its own hide point; any other value falls to that of team 0.
    Object().SetPosition(SpawnPoint::GetHidePoint(static_cast<PlayerTeam>(State().Team.Get() == 1 ? 1 : 0)));
    if (EntityIsLocalPlayer() && _signalBus) {
        _signalBus->FireSignal(HidePlayerSignal{});
    }
}

void PlayerEntity::OnTeamChanged() {
    if (EntityIsLocalPlayer() && _signalBus) {
        _signalBus->FireSignal(TeamSwitchedSignal{.NewTeam = State().Team.Get() == 1 ? PlayerTeam::RizuruvTerrorist
                                                                                     : PlayerTeam::Terrorist});
    }
}

void PlayerEntity::OnEvent(const LogRewardEvent& event) {
    if (EntityIsLocalPlayer() && _signalBus) {
        _signalBus->FireSignal(event);
    }
}

} // namespace kovar
