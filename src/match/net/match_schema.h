#pragma once

#include <string_view>

namespace kovar {

namespace net {
class Schema;
}

/// The keys of the states' types, which also name how each is serialised.
namespace StateSerializerTypeIds {
inline constexpr std::string_view ITutorialPlayerState = "e228134dd7f57f4487ec27666fc44c3a";
inline constexpr std::string_view IGrenadeState = "4e8a0b654d1c4a45bca10d7ceac6c0ef";
inline constexpr std::string_view IBombState = "83715d7a03ad054caae17488ecc2040f";
inline constexpr std::string_view IGameModeBombDefuse = "1bc9f6d61a4a174d9a0beb51c9bcc4b4";
inline constexpr std::string_view IPickableBomb = "95ab1eefef89fb40a3f2f0b6e5f303f2";
} // namespace StateSerializerTypeIds

/// Every state, event, command, template and scene of a match: what the network is started with.
const net::Schema& MatchSchema();

} // namespace kovar
