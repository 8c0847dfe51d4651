#pragma once

#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "match/net/net_templates.h"

/// Which peer acts for a player, by its entity.
namespace kovar::PeerRoles {

inline bool IsBot(const net::Entity& entity) {
    return entity.GetTemplateId() == NetTemplates::BotPlayer;
}

/// The human whom this peer controls.
inline bool IsLocalPlayer(const net::Entity& entity) {
    return entity.GetTemplateId() == NetTemplates::TutorialPlayer && entity.HasControl();
}

/// A bot that this peer, the server, owns.
inline bool IsLocalBot(const net::Entity& entity) {
    return IsBot(entity) && entity.IsOwner();
}

/// The peer that makes this player's choices: the human's own client, or the server for a bot.
inline bool IsMyControlledPlayer(const net::Entity& entity) {
    return IsLocalPlayer(entity) || IsLocalBot(entity);
}

/// The frame that everything in this rendered frame sees.
inline int CurrentServerFrame() {
    return net::Network::Current().ServerFrame();
}

} // namespace kovar::PeerRoles
