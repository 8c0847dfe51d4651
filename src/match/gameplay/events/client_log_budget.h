#pragma once

#include <string_view>

namespace kovar {

namespace net {
class NetworkEvent;
}

/// What a client's bad input makes the server log is at most one line a second for each client and kind, so that a
/// flood of bad requests cannot flood the log too. The server's own events are always logged.
///
///     if (ClientLogBudget::Allows(event, "BuyWeapon: no such player")) {
///         Console::Warning("Player with network id {} not found", id);
///     }
namespace ClientLogBudget {

/// True when a line of `kind` about `event` may be written now; it then counts against the raiser's budget.
bool Allows(const net::NetworkEvent& event, std::string_view kind);

} // namespace ClientLogBudget
} // namespace kovar
