#include "match/net/match_schema.h"

#include "engine/net/schema.h"
#include "match/net/entity_event_listener.h"
#include "match/net/entity_events.h"
#include "match/net/global_event_listener.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"

namespace kovar {
namespace {

namespace StateSerializerTypeIds {
constexpr std::string_view ITutorialPlayerState = "e228134dd7f57f4487ec27666fc44c3a";
constexpr std::string_view IGrenadeState = "4e8a0b654d1c4a45bca10d7ceac6c0ef";
constexpr std::string_view IBombState = "83715d7a03ad054caae17488ecc2040f";
constexpr std::string_view IGameModeBombDefuse = "1bc9f6d61a4a174d9a0beb51c9bcc4b4";
constexpr std::string_view IPickableBomb = "95ab1eefef89fb40a3f2f0b6e5f303f2";
} // namespace StateSerializerTypeIds

template <class T>
void AddEvent(net::Schema& schema, std::string_view key) {
    if constexpr (T::Type.OnEntity == net::Raiser::Nobody) {
        schema.AddEvent<T, GlobalEventListener>(key);
    } else if constexpr (T::Type.Global == net::Raiser::Nobody) {
        schema.AddEvent<T, EntityEventListenerBase>(key);
    } else {
        schema.AddEvent<T, GlobalEventListener, EntityEventListenerBase>(key);
    }
}

void AddEvents(net::Schema& schema) {
    AddEvent<SetPlayerProfile>(schema, "96d66982087227419800ecf3535efcdd");
    AddEvent<KillLogEvent>(schema, "d3894581590d9a4dbae03d57e7c049fa");
    AddEvent<JoinPlayerLog>(schema, "22d924e5f91a0346b80e49c969a82e72");
    AddEvent<PlayerLeave>(schema, "cf46b694b1889549a2a8bd28562eba2c");
    AddEvent<RemoveSlotReservation>(schema, "47574dbc1693a14c90b5d5db24665f99");
    AddEvent<DebugTeleport>(schema, "699206d4dab930449916d36c953dc522");
    AddEvent<SetPlayerTeam>(schema, "98bdcbe2a1576a498586e552d76ae315");
    AddEvent<PlantingStarted>(schema, "6518c78575c62242995ab9188ff2dcbf");
    AddEvent<PlantingFinished>(schema, "aaa1e054883c3d4da585da5bb103059f");
    AddEvent<PlantingAborted>(schema, "fb10f795b35ff041a73142e9f6abf589");
    AddEvent<DefusingAborted>(schema, "84fbfe584f13f740bbb8d70ee40eda4a");
    AddEvent<DefusingFinished>(schema, "ba29648b76812046b8f917fc579faf9d");
    AddEvent<DefusingStarted>(schema, "72aee015883f444f9254d1e3cc54d9d4");
    AddEvent<BombExploded>(schema, "921bb8769ccac548a11ce9fc7f9ba769");
    AddEvent<RespawnSignal>(schema, "1d60bb1b614a7c488574f3efd146ee27");
    AddEvent<BuyWeapon>(schema, "5c5e59aed557f44faa73f5bfc3750256");
    AddEvent<SetPlayerCharacterSkin>(schema, "de9bdd2f7b66c34781900d99622f0dc9");
    AddEvent<PlayerCreated>(schema, "dbd68211c88c3b458753dcd5271ff217");
    AddEvent<DamageEvent>(schema, "d596de883644c242a1ac593743825749");
    AddEvent<SwitchPlayerTeam>(schema, "0e0666e4da06e549a6f160aa4923aeaf");
    AddEvent<SuicideEvent>(schema, "08f306fb4f8cbb419ed709620a796ea8");
    AddEvent<FlashbangEvent>(schema, "6edb1a92d9acf14681d698893c29590d");
    AddEvent<LogRewardEvent>(schema, "629d0ac290165e4fa582162ed90e9755");
    AddEvent<PickDropEvent>(schema, "32c37b40ce9c514fbb36a18ca513a2ae");
    AddEvent<RebalanceNotifyEvent>(schema, "c8f16b72f5c4044983e5dc841537c30d");
    AddEvent<RequireBonusEvent>(schema, "a2fc123793e4f64689307357f9f97e05");
    AddEvent<PlayerActivityEvent>(schema, "e223603992fc6448b0bd29d508894534");
    AddEvent<RoundEndEvent>(schema, "7bd7aa77e9ecdf499ebae6ef4ff429ab");
    AddEvent<SetPlayerShootingMode>(schema, "984655d36dd6914ca0f291ae7131ccdf");
}

void AddEntities(net::Schema& schema) {
    schema.AddEntity<IBombState>(NetTemplates::BombTemplate, StateSerializerTypeIds::IBombState);
    schema.AddEntity<IGrenadeState>(NetTemplates::FlashGrenade, StateSerializerTypeIds::IGrenadeState);
    schema.AddEntity<IGameModeBombDefuse>(NetTemplates::GameModeBombDefuse,
                                          StateSerializerTypeIds::IGameModeBombDefuse);
    schema.AddEntity<IGrenadeState>(NetTemplates::Grenade, StateSerializerTypeIds::IGrenadeState);
    schema.AddEntity<IPickableBomb>(NetTemplates::PickableBomb, StateSerializerTypeIds::IPickableBomb);
    schema.AddEntity<ITutorialPlayerState>(NetTemplates::BotPlayer, StateSerializerTypeIds::ITutorialPlayerState);
    schema.AddEntity<ITutorialPlayerState>(NetTemplates::TutorialPlayer, StateSerializerTypeIds::ITutorialPlayerState);
}

net::Schema EnvironmentSetup() {
    net::Schema schema;
    schema.AddCommand<TutorialPlayerCommand>("d4040b49b35dec4c9e1c9a0768078a7a");
    AddEvents(schema);
    AddEntities(schema);
    for (const std::string_view scene : NetScenes::AllScenes) {
        schema.AddScene(scene);
    }
    return schema;
}

} // namespace

const net::Schema& MatchSchema() {
    static const net::Schema schema = EnvironmentSetup();
    return schema;
}

} // namespace kovar
