#pragma once

#include <string_view>

namespace kovar {

/// The replicated state and the events carry the team as this number.
enum class PlayerTeam {
    /// The attackers, who plant the bomb.
    Terrorist,
    /// The defenders.
    RizuruvTerrorist
};

constexpr int ToNumber(PlayerTeam team) {
    return static_cast<int>(team);
}

constexpr PlayerTeam GetEnemyTeam(PlayerTeam team) {
    return team == PlayerTeam::Terrorist ? PlayerTeam::RizuruvTerrorist : PlayerTeam::Terrorist;
}

namespace PlayerTeamTag {

/// Names a team in item tags and resource paths. Empty for a number that is no team.
constexpr std::string_view GetTag(PlayerTeam team) {
    switch (team) {
    case PlayerTeam::Terrorist: return "t";
    case PlayerTeam::RizuruvTerrorist: return "ct";
    }
    return {};
}

} // namespace PlayerTeamTag

namespace MaxPlayerHealth {

constexpr int GetMaxHealth(PlayerTeam) {
    return 100;
}

} // namespace MaxPlayerHealth
} // namespace kovar
