#pragma once

#include "engine/core/color.h"
#include "match/gameplay/player/player_team.h"

#include <string_view>

namespace kovar {

enum class Rarity;

/// Each throws std::out_of_range for a number that is not of its enumeration.
namespace DesignUtils {

Color RarityToColor(Rarity rarity);
Color TeamToColor(PlayerTeam team);
std::string_view RarityToLocalizationKey(Rarity rarity);

} // namespace DesignUtils
} // namespace kovar
