/*
 * Keeps a locked list of points of interest and answers questions about the conflict map: what a
 * team owns, what it can reach, and whether a point is or can be deployed. The list's methods
 * return copies, so callers hold nothing that a later insertion could move. NodesOf and GetNode
 * instead return references into the given state, which has to outlive them.
 */
#include "metaclient/contract/global_conflict.h"

#include <stdexcept>

namespace kovar {

// Without skipExpired each point that is present is added, duplicates included. With it, a
// NextDeploy of 100 is kept at time 100 and dropped at 101.
void DeployedPointsOfInterest::AddDeployed(const std::optional<PointOfInterest>& poi, bool skipExpired, Ticks utcNow) {
    if (!poi || (skipExpired && poi->NextDeploy.Value < utcNow)) {
        return;
    }
    const std::scoped_lock lock(_lock);
    _points.push_back(*poi);
}

// The earliest added match wins if several share id and team.
std::optional<PointOfInterest> DeployedPointsOfInterest::GetTeamPoi(const NullableString& poiId,
                                                                    const NullableString& team) const {
    const std::scoped_lock lock(_lock);
    const auto found = std::ranges::find_if(
        _points, [&](const PointOfInterest& point) { return point.Id == poiId && point.OwnerTeam == team; });
    return found == _points.end() ? std::nullopt : std::optional(*found);
}

// Leaves the locking to GetTeamPoi; holding _lock here would take it twice.
bool DeployedPointsOfInterest::HasTeamPoi(const NullableString& poiId, const NullableString& team) const {
    return GetTeamPoi(poiId, team).has_value();
}

std::vector<PointOfInterest> DeployedPointsOfInterest::GetTeamPois(const NullableString& team) const {
    const std::scoped_lock lock(_lock);
    std::vector<PointOfInterest> points;
    std::ranges::copy_if(_points, std::back_inserter(points),
                         [&](const PointOfInterest& point) { return point.OwnerTeam == team; });
    return points;
}

std::size_t DeployedPointsOfInterest::Count() const {
    const std::scoped_lock lock(_lock);
    return _points.size();
}

namespace GlobalConflictExtensions {

const std::vector<NodeState>& NodesOf(const GlobalConflictState& conflict) {
    return Present(Present(conflict.Map, "Map").Nodes, "Map.Nodes");
}

// Searches by Id, since an id is not a position in the list.
const NodeState& GetNode(const GlobalConflictState& conflict, int id) {
    const auto& nodes = NodesOf(conflict);
    const auto found = std::ranges::find(nodes, id, &NodeState::Id);
    if (found == nodes.end()) {
        throw std::out_of_range("No node " + std::to_string(id));
    }
    return *found;
}

bool OwnedByTeam(const NodeState& node, const NullableString& team) {
    return (node.NodeStatus == NodeStatus::Base && node.BaseForTeam == team) || node.Owner == team;
}

// Looks one link away from each node the team owns. A node linked to two of them is listed twice:
// if 1 and 2 are owned and both link to 3, the result holds 3 two times. A link to an unknown id
// throws from GetNode.
std::vector<NodeState> GetReachableNodes(const GlobalConflictState& conflict, const NullableString& team,
                                         bool includeOwned) {
    std::vector<NodeState> reachable;
    for (const NodeState& held : NodesOf(conflict)) {
        if (!OwnedByTeam(held, team)) {
            continue;
        }
        for (const int id : Present(held.LinkedNodes, "LinkedNodes")) {
            const NodeState& linked = GetNode(conflict, id);
            // Bases are left out even with includeOwned.
            if (linked.NodeStatus != NodeStatus::Base && (includeOwned || linked.Owner != team)) {
                reachable.push_back(linked);
            }
        }
    }
    return reachable;
}

bool IsGeneralPoi(const PointOfInterest& poi) {
    return poi.GeneralLevel > 0;
}

// A point without an owner team suits everyone, even a null player.
bool IsTeamValid(const PointOfInterest& poi, const PlayerState* player) {
    return IsEmpty(poi.OwnerTeam) || (player && poi.OwnerTeam == player->TeamId);
}

// Levels must be equal: a point of level 3 does not accept a general of level 4.
bool IsGeneralValid(const PointOfInterest& poi, const PlayerState* player) {
    return poi.GeneralLevel < 1 || (player && poi.GeneralLevel == player->GeneralLevel);
}

// `dt` is a point in time, not a span, and onNode 0 stands for any node. With NodeId 4 and
// NextDeploy 200, the point counts as deployed at 150 for onNode 0 or 4, but not for 5, and no
// longer at 200.
bool IsDeployed(const PointOfInterest& poi, std::optional<Ticks> dt, int onNode) {
    const Ticks at = dt.value_or(SystemClock().UtcNow());
    if (poi.NodeId <= 0) {
        return false;
    }
    if (poi.NextDeploy.Value > 0 && poi.NextDeploy.Value > at) {
        return onNode == 0 || onNode == poi.NodeId;
    }
    return false;
}

bool IsDeployable(const PointOfInterest& poi, const PlayerState* player, std::optional<Ticks> dt) {
    if (poi.Auto || !IsGeneralValid(poi, player) || !IsTeamValid(poi, player)) {
        return false;
    }
    // At exactly NextDeploy the point can be deployed again, the moment IsDeployed turns false.
    return poi.NextDeploy.Value <= dt.value_or(SystemClock().UtcNow());
}

} // namespace GlobalConflictExtensions
} // namespace kovar
