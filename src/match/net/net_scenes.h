#pragma once

#include <array>
#include <string_view>

/// The scenes that a server can ask its clients to load. A scene travels as its index here.
namespace kovar::NetScenes {

inline constexpr std::string_view MainMenu = "main_menu";
inline constexpr std::string_view NetPro = "NetPro";
inline constexpr std::string_view FirstMap = "de_oldtown";
inline constexpr std::string_view SecondMap = "de_port";
inline constexpr std::string_view ThirdMap = "de_station";
inline constexpr std::string_view NewMap = "de_newmap";
inline constexpr std::string_view TestShooting = "Test_Shooting";
inline constexpr std::string_view BackgroundSceneMenu = "BackgroundSceneMenu";
inline constexpr std::string_view RewardScene = "RewardScene";
inline constexpr std::string_view LootboxScene = "LootboxScene";

inline constexpr std::array AllScenes{MainMenu,    NetPro,      FirstMap,     SecondMap,
                                      ThirdMap,    NewMap,      TestShooting, BackgroundSceneMenu,
                                      RewardScene, LootboxScene};

} // namespace kovar::NetScenes
