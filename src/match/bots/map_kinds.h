#pragma once

#include <array>
#include <string_view>

namespace kovar {

// The names that a map file may use for its building styles, props, skylines and letters. The scene builder makes
// each of them; a name that is not here is refused when the file is read.
namespace MapKinds {

inline constexpr std::array BuildingStyles{std::string_view("house"), std::string_view("warehouse"),
                                           std::string_view("tower"), std::string_view("shed")};

/// crate: 1.2 m of planks; crates: a stack of three; container: 6 by 2.6 by 2.5 m of ribbed steel; barrel; pallets;
/// low_wall: 3 m of cover, 1.1 m high; sandbags; arch: a passage 3 m wide; tree and pine: only the trunk collides;
/// pillar; lamp; bench; cart; planter; fountain; rock; fence: 4 m, 1.3 m high; bollard.
inline constexpr std::array Props{
    std::string_view("crate"),    std::string_view("crates"),  std::string_view("container"),
    std::string_view("barrel"),   std::string_view("pallets"), std::string_view("low_wall"),
    std::string_view("sandbags"), std::string_view("arch"),    std::string_view("tree"),
    std::string_view("pine"),     std::string_view("pillar"),  std::string_view("lamp"),
    std::string_view("bench"),    std::string_view("cart"),    std::string_view("planter"),
    std::string_view("fountain"), std::string_view("rock"),    std::string_view("fence"),
    std::string_view("bollard")};

inline constexpr std::array SkylineStyles{std::string_view("roofs"), std::string_view("cranes"),
                                          std::string_view("peaks")};

inline constexpr std::string_view Letters = "ABC";

bool IsSurface(std::string_view name);
bool IsBuildingStyle(std::string_view name);
bool IsProp(std::string_view name);
bool IsSkylineStyle(std::string_view name);
bool IsLetter(std::string_view letter);

} // namespace MapKinds
} // namespace kovar
