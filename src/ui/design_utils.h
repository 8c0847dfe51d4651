#pragma once

#include "engine/core/color.h"
#include "match/gameplay/player/player_team.h"

#include <string_view>

namespace kovar {

enum class Rarity;
class SceneObject;

/// Each throws std::out_of_range for a number that is not of its enumeration.
namespace DesignUtils {

Color RarityToColor(Rarity rarity);
Color TeamToColor(PlayerTeam team);
std::string_view RarityToLocalizationKey(Rarity rarity);

/// For those who record the game: fades out, or back in, the canvas that holds the screen (every screen but the
/// dialogs), and gives whether the interface is hidden now.
bool SetInterfaceHidden(SceneObject& screen, bool hidden);

} // namespace DesignUtils
} // namespace kovar
