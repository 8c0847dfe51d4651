/*
 * Builds the one list of command, events, entity templates and scenes from which a match's network
 * is started. MatchSchema has EnvironmentSetup make it on the first call and keeps the result. An
 * event or template declared elsewhere is part of this schema only once it is added here. The
 * command, the events and the state types each go in with a fixed text key.
 */
#include "match/net/match_schema.h"

#include "engine/net/schema.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"

namespace kovar {
namespace {

// The events stand in the order of their Type ids, from 2 for SetPlayerProfile to 31 for
// PurchaseRefused, which makes a gap or a repeat easy to see. Each key belongs to the type beside
// it, so the two must move together.
void AddEvents(net::Schema& schema) {
    schema.AddEvent<SetPlayerProfile>("96d66982087227419800ecf3535efcdd");
    schema.AddEvent<KillLogEvent>("d3894581590d9a4dbae03d57e7c049fa");
    schema.AddEvent<JoinPlayerLog>("22d924e5f91a0346b80e49c969a82e72");
    schema.AddEvent<PlayerLeave>("cf46b694b1889549a2a8bd28562eba2c");
    schema.AddEvent<RemoveSlotReservation>("47574dbc1693a14c90b5d5db24665f99");
    schema.AddEvent<DebugTeleport>("699206d4dab930449916d36c953dc522");
    schema.AddEvent<SetPlayerTeam>("98bdcbe2a1576a498586e552d76ae315");
    schema.AddEvent<PlantingStarted>("6518c78575c62242995ab9188ff2dcbf");
    schema.AddEvent<PlantingFinished>("aaa1e054883c3d4da585da5bb103059f");
    schema.AddEvent<PlantingAborted>("fb10f795b35ff041a73142e9f6abf589");
    schema.AddEvent<DefusingAborted>("84fbfe584f13f740bbb8d70ee40eda4a");
    schema.AddEvent<DefusingFinished>("ba29648b76812046b8f917fc579faf9d");
    schema.AddEvent<DefusingStarted>("72aee015883f444f9254d1e3cc54d9d4");
    schema.AddEvent<BombExploded>("921bb8769ccac548a11ce9fc7f9ba769");
    schema.AddEvent<RespawnSignal>("1d60bb1b614a7c488574f3efd146ee27");
    schema.AddEvent<BuyWeapon>("5c5e59aed557f44faa73f5bfc3750256");
    schema.AddEvent<SetPlayerCharacterSkin>("de9bdd2f7b66c34781900d99622f0dc9");
    schema.AddEvent<PlayerCreated>("dbd68211c88c3b458753dcd5271ff217");
    schema.AddEvent<DamageEvent>("d596de883644c242a1ac593743825749");
    schema.AddEvent<SwitchPlayerTeam>("0e0666e4da06e549a6f160aa4923aeaf");
    schema.AddEvent<SuicideEvent>("08f306fb4f8cbb419ed709620a796ea8");
    schema.AddEvent<FlashbangEvent>("6edb1a92d9acf14681d698893c29590d");
    schema.AddEvent<LogRewardEvent>("629d0ac290165e4fa582162ed90e9755");
    schema.AddEvent<PickDropEvent>("32c37b40ce9c514fbb36a18ca513a2ae");
    schema.AddEvent<RebalanceNotifyEvent>("c8f16b72f5c4044983e5dc841537c30d");
    schema.AddEvent<RequireBonusEvent>("a2fc123793e4f64689307357f9f97e05");
    schema.AddEvent<PlayerActivityEvent>("e223603992fc6448b0bd29d508894534");
    schema.AddEvent<RoundEndEvent>("7bd7aa77e9ecdf499ebae6ef4ff429ab");
    schema.AddEvent<SetPlayerShootingMode>("984655d36dd6914ca0f291ae7131ccdf");
    schema.AddEvent<PurchaseRefused>("ec1e368fe526451cb9e2241e7c14e118");
}

// Seven templates share five state types: both grenades use IGrenadeState, and the bot and the
// tutorial player both use ITutorialPlayerState. A property added to one of those states therefore
// reaches both of its templates. The type and its key are passed separately, so a change to one
// needs the matching change to the other.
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
    // Scenes are taken from NetScenes::AllScenes, so a new one is added to that list and not here.
    for (const std::string_view scene : NetScenes::AllScenes) {
        schema.AddScene(scene);
    }
    return schema;
}

} // namespace

const net::Schema& MatchSchema() {
    // A local static is built once, on the first call, even if several threads arrive together;
    // later calls return the same const object, which lives until the program ends.
    static const net::Schema schema = EnvironmentSetup();
    return schema;
}

} // namespace kovar
