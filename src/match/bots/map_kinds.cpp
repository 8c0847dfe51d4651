/*
 * Checks names against the fixed lists of what a map may use; matches are exact, so "House" is not
 * a building style.
 */
#include "match/bots/map_kinds.h"

#include "engine/render/surfaces.h"

#include <algorithm>

namespace kovar::MapKinds {

bool IsSurface(std::string_view name) {
    return ParseSurface(name).has_value();
}

bool IsBuildingStyle(std::string_view name) {
    return std::ranges::find(BuildingStyles, name) != BuildingStyles.end();
}

bool IsProp(std::string_view name) {
    return std::ranges::find(Props, name) != Props.end();
}

bool IsSkylineStyle(std::string_view name) {
    return std::ranges::find(SkylineStyles, name) != SkylineStyles.end();
}

bool IsLetter(std::string_view letter) {
    // The size test comes first because letter[0] is not valid on an empty view; "B" passes, "AB"
    // does not.
    return letter.size() == 1 && Letters.find(letter[0]) != std::string_view::npos;
}

} // namespace kovar::MapKinds
