#include "match/gameplay/player/entity_utils.h"

#include "engine/net/entity.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"

namespace kovar::EntityUtils {

bool IsLocalPlayer(const net::Entity& entity) {
    return entity.GetTemplateId() == NetTemplates::TutorialPlayer && entity.HasControl();
}

bool IsLocalBot(const net::Entity& entity) {
    return IsBot(entity) && entity.IsOwner();
}

bool IsBot(const net::Entity& entity) {
    return entity.GetTemplateId() == NetTemplates::BotPlayer;
}

bool IsMyControlledPlayer(const net::Entity& entity) {
    return IsLocalPlayer(entity) || IsLocalBot(entity);
}

bool IsPlayerTeammate(const ITutorialPlayerState& state) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && state.Team.Get() == local->State().Team.Get();
}

} // namespace kovar::EntityUtils
