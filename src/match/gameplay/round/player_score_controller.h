#pragma once

#include "engine/net/entity_behaviour.h"
#include "match/net/player_state.h"

#include <string>
#include <vector>

namespace kovar {

/// A player's line on the scoreboard.
class PlayerScoreController final : public net::EntityBehaviour<ITutorialPlayerState> {
public:
    /// The attached players of this peer, oldest first.
    static const std::vector<PlayerScoreController*>& Players();

    /// Nickname, frags and deaths in columns of 20, 10 and 10; bold for the players that this peer itself steers.
    std::string ScoreString() const;

private:
    void Attached() override;
    void Detached() override;
    void OnDestroy() override;
};

} // namespace kovar
