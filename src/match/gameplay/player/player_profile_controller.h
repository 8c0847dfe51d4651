#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"

#include <array>
#include <string>
#include <string_view>

namespace kovar {

class PlayerIdentity;
struct PlayerAvatarDef;
struct PlayerFlagDef;

namespace net {
class NetworkEvent;
}

/// Puts a player's public identity into the replicated state: nickname, avatar, flag and shooting mode. The
/// controlling peer sends it once it gains control: a human its profile, a bot (or a human without a profile) a
/// made-up one. The server writes the state and announces the player to everyone.
class PlayerProfileController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    /// The chance that a bot is called "Player" with four digits rather than a nickname of the table.
    static constexpr float ProbabilityToUseDefaultName = 0.4f;
    /// Bytes of UTF-8. Longer names are cut at a whole character.
    static constexpr std::size_t MaxNameBytes = 64;
    static const std::array<std::string_view, 39> Names;

    /// Valid UTF-8 without what Utf8::IsHiddenControl names, at most MaxNameBytes long.
    static std::string BoundedName(std::string_view name);

    /// On the owner, when it hands control to a client: the one profile that the client then sends is heeded, and
    /// no later copy until control is handed again.
    void AwaitProfile() { _profileAwaited = true; }

private:
    void Wake() override { BuildUp(); }
    void ControlGained() override;
    void OnEvent(const SetPlayerProfile& event) override;
    void OnEvent(const SetPlayerShootingMode& event) override;

    /// The event was raised here, on the owner, or by the connection that controls the player.
    bool FromOwnerOrController(const net::NetworkEvent& event) const;
    std::string DrawBotName() const;
    int Bounded(int number, std::size_t count) const;

    Dependency<PlayerIdentity> _playerIdentity{this};
    Dependency<DefList<PlayerAvatarDef>> _avatars{this};
    Dependency<DefList<PlayerFlagDef>> _flags{this};
    bool _profileAwaited = false;
};

} // namespace kovar
