#pragma once

#include "support/simulated_link.h"

namespace kovar {

struct NetSoakReport {
    /// Empty if states converged, reliable events came once and in order, every command ran once or was dropped
    /// from a backlog, and nobody was lost.
    std::vector<std::string> Faults;
    long CommandsRun = 0;
    /// Dropped by the server from a backlog, which corrects the client that gave them.
    long CommandsDropped = 0;
    long EventsHeard = 0;
    int Departures = 0;
    /// The process's heap in use, at the end of each half.
    size_t HeapAtHalf = 0;
    size_t HeapAtEnd = 0;
};

/// A server and its clients move, change state and raise events for `seconds` of simulated time. Clients leave, cleanly
/// and not, and others join; the server restarts half-way.
NetSoakReport RunNetSoak(LinkConditions conditions, int clients, int seconds);

} // namespace kovar
