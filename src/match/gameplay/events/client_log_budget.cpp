/*
 * Remembers, per engine, when each client last had a line of each kind allowed, and refuses
 * another within the interval.
 */
#include "match/gameplay/events/client_log_budget.h"

#include "engine/net/connection.h"
#include "engine/net/network_event.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kovar::ClientLogBudget {
namespace {

constexpr double Interval = 1;

struct Spent {
    Handle<net::Connection> From;
    std::string Kind;
    double At = 0;
};

PerEngine<std::vector<Spent>> spent;

} // namespace

bool Allows(const net::NetworkEvent& event, std::string_view kind) {
    const Handle<net::Connection>& from = event.RaisedBy();
    // Events without a remote raiser have no budget and leave no record.
    if (event.FromSelf() || !from) {
        return true;
    }
    std::vector<Spent>& lines = *spent;
    // Those of clients that have gone are let go.
    std::erase_if(lines, [](const Spent& line) { return !line.From; });
    const double now = Time::Real();
    const auto found =
        std::ranges::find_if(lines, [&](const Spent& line) { return line.From == from && line.Kind == kind; });
    if (found == lines.end()) {
        lines.push_back({.From = from, .Kind = std::string(kind), .At = now});
        return true;
    }
    // A refusal leaves the time untouched: after a line at 10.0 s, one at 10.4 s is refused and
    // one at 11.0 s passes, however many came between.
    if (now - found->At < Interval) {
        return false;
    }
    found->At = now;
    return true;
}

} // namespace kovar::ClientLogBudget
