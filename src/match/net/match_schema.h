#pragma once

namespace kovar {

namespace net {
class Schema;
}

/// Every state, event, command, template and scene of a match: what the network is started with.
const net::Schema& MatchSchema();

} // namespace kovar
