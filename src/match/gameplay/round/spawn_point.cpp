/*
 * Hands out spawn and hide positions by team. Markers are searched for on first use and cached per
 * engine, until a spawn point is destroyed.
 */
#include "match/gameplay/round/spawn_point.h"

#include "engine/core/type_id.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/scenes.h"

#include <fmt/core.h>

#include <array>
#include <stdexcept>

namespace kovar {
namespace {

struct TeamPoints {
    std::vector<Handle<SpawnPoint>> Spawns;
    std::size_t Next = 0;
    Handle<HidePoint> Hide;
};

PerEngine<std::array<TeamPoints, 2>> pointsByTeam;

TeamPoints& PointsOf(PlayerTeam team) {
    return (*pointsByTeam)[team == PlayerTeam::Terrorist ? 0 : 1];
}

template <class Marker>
std::vector<Handle<Marker>> FindMarkers(PlayerTeam team) {
    std::vector<Handle<Marker>> markers = Scenes::FindComponents<Marker>();
    std::erase_if(markers, [team](const Handle<Marker>& marker) { return marker->Team != team; });
    if (markers.empty()) {
        // Throwing here means the result is never empty, which the modulo and the front() below
        // depend on.
        throw std::runtime_error(
            fmt::format("The map has no {} of team {}", TypeId::Of<Marker>().Name(), ToNumber(team)));
    }
    return markers;
}

} // namespace

SceneObject& SpawnPoint::GetRandomPoint(PlayerTeam team) {
    TeamPoints& points = PointsOf(team);
    if (points.Spawns.empty()) {
        points.Spawns = FindMarkers<SpawnPoint>(team);
    }
    // Three points are given out as 0, 1, 2, 0, so a fourth request shares the first point.
    return points.Spawns[points.Next++ % points.Spawns.size()]->Object();
}

Vec3 SpawnPoint::GetHidePoint(PlayerTeam team) {
    TeamPoints& points = PointsOf(team);
    if (!points.Hide) {
        points.Hide = FindMarkers<HidePoint>(team).front();
    }
    return points.Hide->Object().Position();
}

// Losing one point drops both teams' caches and counters, since GetRandomPoint uses its cached
// handles without checking them.
void SpawnPoint::OnDestroy() {
    *pointsByTeam = {};
}

} // namespace kovar
