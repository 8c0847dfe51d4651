/*
 * Builds and tears down one player on the server around a networked entity. The constructor
 * creates the entity, fills its replicated state, collects the component handles from
 * PlayerAccessPoint, settles who controls it and then calls Spawn, which later respawns use too.
 * Team, money, death and the bomb live in that replicated state, so the accessors read them
 * through the entity. The registry calls Destroy after taking the record off its list; the
 * destructor itself leaves the entity alone.
 */
#include "match/gameplay/player/tutorial_player_object.h"

#include "engine/core/console.h"
#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_profile_controller.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"

namespace kovar {

TutorialPlayerObject::TutorialPlayerObject(net::Connection* connection, net::TemplateId templateId, int team,
                                           bool hideTillRespawn)
    : _connection(connection), _isBot(templateId == NetTemplates::BotPlayer) {
    net::Network& network = net::Network::Current();
    // Only 1 picks the defenders' spawn points; the state below keeps the number as it was passed.
    const PlayerTeam playerTeam = team == 1 ? PlayerTeam::RizuruvTerrorist : PlayerTeam::Terrorist;
    const Vec3 position = SpawnPoint::GetRandomPoint(playerTeam).Position();
    net::Entity& entity = network.Instantiate(templateId, position, Quat());
    _entity = entity;
    if (connection) {
        connection->UserData = Handle<TutorialPlayerObject>(this);
    }
    ITutorialPlayerState& state = entity.State<ITutorialPlayerState>();
    state.Team = team;
    state.Money = MoneyOnJoin;
    // Must come before Spawn, which skips the respawn when no damage controller has been found.
    if (const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(entity)) {
        _playerEntity = access->PlayerEntity;
        _playerDamageController = access->PlayerDamageController;
        _playerInputController = access->PlayerInputController;
    }
    if (connection) {
        if (const Handle<PlayerProfileController> profile = entity.GetComponent<PlayerProfileController>()) {
            profile->AwaitProfile();
        }
        entity.AssignControl(*connection);
    } else {
        entity.TakeControl();
    }
    Spawn(hideTillRespawn, true);
    // Written after Spawn, so the requested value is the one that stands.
    state.Hidden = hideTillRespawn;
}

TutorialPlayerObject::~TutorialPlayerObject() = default;

ITutorialPlayerState& TutorialPlayerObject::State() const {
    return _entity->State<ITutorialPlayerState>();
}

// A gone entity gives 0, the attackers' number, so GetRandomLivingTerrorist also asks IsLiving,
// which requires the entity.
int TutorialPlayerObject::Team() const {
    return _entity ? State().Team.Get() : 0;
}

bool TutorialPlayerObject::IsLiving() const {
    // One who joined during a round is dead until his respawn, and his `Hidden` is never cleared.
    return _entity && !State().Dead.Get();
}

void TutorialPlayerObject::Spawn(bool limitTeamSwitch, bool forceReset) {
    if (_playerDamageController) {
        _playerDamageController->Respawn(forceReset);
    }
    State().LimitTeamSwitch = limitTeamSwitch;
}

void TutorialPlayerObject::Destroy() {
    if (!_entity) {
        return;
    }
    ITutorialPlayerState& state = State();
    if (state.HasBomb.Get()) {
        state.HasBomb = false;
        // Only someone who can carry it on: a dead carrier would lose it for the round.
        const Handle<TutorialPlayerObject> heir = TutorialPlayerObjectRegistry::GetRandomLivingTerrorist();
        // The leaver is already off the registry's list when DestroyPlayer gets here, so he cannot
        // be picked as his own heir.
        if (heir) {
            Console::Warning("{} ЛИВНУЛ И СКИНУЛ БОМБУ {}", state.NickName.Get(), heir->State().NickName.Get());
            heir->State().HasBomb = true;
        } else {
            Console::Warning("{} ЛИВНУЛ И НЕ СМОГ ПОНЯТЬ, КОМУ СКИНУТЬ БОМБУ", state.NickName.Get());
            // Needs the entity's position, so it has to run before the entity is destroyed below.
            TutorialPlayerObjectRegistry::DropBomb(*this);
        }
    }
    if (_playerEntity) {
        _playerEntity->IsDestroyed = true;
    }
    net::Network::Current().Destroy(_entity);
}

} // namespace kovar
