/*
 * Loads each shipped map as a scene and checks that it can be played: that players can reach what
 * they need, cannot get out, find cover, and start out of the enemy's sight. The fixture takes two
 * views of the map, its description with the markers and the baked navigation mesh, and the tests
 * hold these against the physics of the built scene. Several tests share one idea of reachable
 * ground, a complete path from the attackers' first spawn point. Others move simulated walkers
 * through the map, as a mesh alone does not show where a capsule gets stuck. The last test stands
 * apart and checks the list of maps in the configuration.
 */
#include "content/maps/map_scene.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/io/json_node.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "match/bots/map_info.h"
#include "match/gameplay/round/planting_zone.h"
#include "match/gameplay/round/spawn_point.h"
#include "sharedlogic/definitions/definitions.h"
#include "support/playground.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"
#include "ui/framework/camera_stack.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

constexpr float EyeHeight = 1.6f;
constexpr float PlayerRadius = 0.4f;
// Serves as the climb of a second mesh, so that a ledge within a jump's reach counts as a step.
constexpr float JumpHeight = 1.8f;
/// Ten seconds of a bot's walk, which is slower than a player's run.
constexpr float TenSecondsAway = 45;
/// Of the ground that players walk on, lowest to highest: the aim's pitch is limited to 25 degrees.
constexpr float MostRise = 5;

/// Nowhere in the open is cover farther than this, at the height of a crouching player's chest.
constexpr float CoverReach = 7;
/// How far a player sees at least from his spawn, the way it faces: farther than to the edge of the map behind him.
constexpr float OpenView = 8;

constexpr std::array Teams{MapTeam::Attackers, MapTeam::Defenders};

std::string Text(Vec3 point) {
    return fmt::format("({}, {}, {})", point.x, point.y, point.z);
}

std::string TeamName(MapTeam team) {
    return team == MapTeam::Attackers ? "attackers" : "defenders";
}

/// Each shipped map, built as the game builds it, with its navigation mesh baked.
class ShippedMap : public testing::TestWithParam<std::string> {
protected:
    // The order matters: the scenes must be registered before one is loaded by name, and the map's
    // information and mesh are read only after frames have run on the loaded scene.
    ShippedMap() {
        RegisterMapScenes();
        Scenes::Load(GetParam());
        _engine.RunFrames(2);
        _map = MapInfo::Current()->Description.get();
        _mesh = NavMesh::Surface()->Data();
    }

    // Keeps the order of the markers, so that the first element is the same point in each test
    // that starts from it.
    std::vector<Vec3> SpawnsOf(MapTeam team) const {
        std::vector<Vec3> points;
        for (const MapSpawnGroup& group : _map->Markers.Spawns) {
            if (group.Team == team) {
                points.insert(points.end(), group.Points.begin(), group.Points.end());
            }
        }
        return points;
    }

    /// Of one site, or of all and none.
    std::vector<Vec3> DefenceOf(MapTeam team, int stage, std::optional<std::string_view> site = {}) const {
        std::vector<Vec3> points;
        for (const MapDefenceGroup& group : _map->Markers.DefencePoints) {
            if (group.Team == team && group.Stage == stage && (!site || group.Site == *site)) {
                points.insert(points.end(), group.Points.begin(), group.Points.end());
            }
        }
        return points;
    }

    std::vector<Vec3> AllDefence() const {
        std::vector<Vec3> points;
        for (const MapDefenceGroup& group : _map->Markers.DefencePoints) {
            points.insert(points.end(), group.Points.begin(), group.Points.end());
        }
        return points;
    }

    // Either zone counts, so a point in just one of them is already on a site.
    bool InAnySite(Vec3 point) const {
        return std::ranges::any_of(_map->Markers.Sites, [&](const MapSite& site) {
            return site.PlantingZone.Contains(point) || site.DefusingZone.Contains(point);
        });
    }

    // Joins eye to eye and nothing else: a low crate between the two does not block the view, a
    // wall does.
    static bool Sees(Vec3 from, Vec3 to) {
        return !Physics::Linecast(from + Axis::Up * EyeHeight, to + Axis::Up * EyeHeight).has_value();
    }

    // Declared first, so the engine is up before the constructor's body loads the scene. The two
    // pointers below own nothing and last only as long as that scene.
    TestEngine _engine;
    const MapDescription* _map = nullptr;
    const NavMeshData* _mesh = nullptr;
};

// A player fits at every point, and can walk to it.
TEST_P(ShippedMap, EveryPointCanBeReachedOnFoot) {
    ASSERT_NE(_mesh, nullptr);
    const Vec3 start = SpawnsOf(MapTeam::Attackers).at(0);
    std::vector<std::pair<std::string, Vec3>> points;
    for (const MapTeam team : Teams) {
        for (const Vec3 point : SpawnsOf(team)) {
            points.emplace_back(TeamName(team) + "' spawn point", point);
        }
    }
    for (const Vec3 point : AllDefence()) {
        points.emplace_back("defence point", point);
    }
    for (const MapObjective& objective : _map->Markers.Objectives) {
        points.emplace_back("objective " + objective.Hint, objective.At);
    }
    for (const auto& [what, point] : points) {
        // With its round ends the capsule reaches from 0.1 to 1.8 m above the point, so the floor
        // underneath does not count as an obstacle.
        EXPECT_TRUE(Physics::OverlapCapsule(point + Axis::Up * 0.5f, point + Axis::Up * 1.4f, PlayerRadius).empty())
            << "no room for a player at the " << what << " at " << Text(point);
        // Later steps need a place on the mesh, hence the assertion. Half a metre allows for a
        // marker that lies slightly above or beside it.
        const std::optional<Vec3> onMesh = _mesh->Sample(point, 0.5f);
        ASSERT_TRUE(onMesh) << what << " at " << Text(point) << " is off the mesh";
        const NavPath path = _mesh->FindPath(start, *onMesh);
        EXPECT_EQ(path.Status, NavPathStatus::Complete) << what << " at " << Text(point);
        // The path must also end where it was asked to, not merely report success.
        EXPECT_LT(glm::distance(path.Corners.back(), *onMesh), 0.3f) << what << " at " << Text(point);
    }
}

// With a jump's reach the mesh shows all that a player can get to: it must stay inside the walls and above the floor,
// and rise and fall no more than an aim can follow.
TEST_P(ShippedMap, IsClosedAndLevelEnough) {
    // This agent climbs as high as a player jumps, so its mesh takes in crates, ledges and any
    // wall low enough to get over. The ordinary mesh, used further down, shows only where one
    // walks.
    NavMeshSettings jumper;
    jumper.AgentRadius = PlayerRadius;
    jumper.MaxClimb = JumpHeight;
    const std::shared_ptr<const NavMeshData> jumps = NavMeshData::Bake(jumper);
    const Bounds area = _map->PlayArea();
    // Only triangles joined to the spawn count: the top of a high wall may have mesh of its own
    // that nobody gets to.
    for (const auto& triangle : jumps->ReachableTriangles(SpawnsOf(MapTeam::Attackers).at(0))) {
        for (const Vec3 corner : triangle) {
            ASSERT_TRUE(area.Contains(corner)) << "a jumping player gets out at " << Text(corner);
        }
    }
    float lowest = INFINITY;
    float highest = -INFINITY;
    // Height is measured on the walking mesh, since a crate's top is no ground.
    for (const auto& triangle : _mesh->ReachableTriangles(SpawnsOf(MapTeam::Attackers).at(0))) {
        for (const Vec3 corner : triangle) {
            lowest = std::min(lowest, corner.y);
            highest = std::max(highest, corner.y);
        }
    }
    EXPECT_LT(highest - lowest, MostRise);
    EXPECT_GT(lowest, -0.5f);
    for (const MapRamp& ramp : _map->Ramps) {
        // The length on the ground alone, without the rise. A ramp that rises 1 m over 2 m has
        // about 27 degrees and passes; 1.2 m over 2 m makes 31 and fails.
        const float run = glm::length(Vec2(ramp.To.x - ramp.From.x, ramp.To.z - ramp.From.z));
        EXPECT_LT(std::atan2(ramp.To.y - ramp.From.y, run) * RadToDeg, 30) << Text(ramp.From);
    }
}

// A bot never jumps, and steers straight at a point 2 m ahead on its path: with a player's capsule it must still get
// from either spawn to every site, between the sites, and to every defence point in turn.
TEST_P(ShippedMap, ABotThatSteersAtAPointAheadGetsEverywhere) {
    using playground::Walker;
    // Each leg starts where the last one ended, so the order of this list is the route.
    std::vector<Vec3> legs{SpawnsOf(MapTeam::Attackers).at(0)};
    for (const MapSite& site : _map->Markers.Sites) {
        // A volume is given by its centre, so half its height is taken off to get to its floor: a
        // centre at 1.5 with a height of 3 gives 0.
        legs.push_back(site.PlantingZone.Center - Vec3(0, site.PlantingZone.Size.y / 2, 0));
    }
    legs.push_back(SpawnsOf(MapTeam::Defenders).at(0));
    // Back to the first site, which makes the way from the defenders' spawn to a site a leg of its
    // own.
    legs.push_back(legs[1]);
    for (const Vec3 point : AllDefence()) {
        legs.push_back(point);
    }
    // The agent is only a guide that follows the path on the mesh. The walker has the body, and
    // runs into whatever the mesh leaves out.
    auto& agent = Spawn<NavMeshAgent>();
    Walker& walker = Walker::Add(legs[0] + Axis::Up * 0.05f);
    agent.Warp(walker.Position());
    // One frame must last as long as one step of the walker, or guide and walker would move by
    // different clocks.
    _engine.FrameSeconds = Walker::StepSeconds;
    for (std::size_t leg = 1; leg < legs.size(); ++leg) {
        const Vec3 goal = legs[leg];
        ASSERT_TRUE(agent.SetDestination(goal)) << Text(goal);
        const auto follow = [&] {
            const Vec3 lead = ProjectOnPlane(agent.Object().Position() - walker.Position(), Axis::Up);
            // The guide waits once it is 2 m ahead and goes on when the walker has caught up. If
            // it ran on, the walker would cut corners that a bot does not cut.
            agent.Speed = glm::length(lead) < 2 ? 6 : 0;
            walker.Step({Normalized(lead)});
            return glm::distance(walker.Position(), goal) < 1;
        };
        // The legs build on each other, so the first one that fails ends the test.
        ASSERT_TRUE(_engine.RunUntil(follow, 40)) << "stuck at " << Text(walker.Position()) << " on the way from "
                                                  << Text(legs[leg - 1]) << " to " << Text(goal);
    }
}

// Players who run about and jump at random, for some minutes, are still inside the walls and on the ground.
TEST_P(ShippedMap, PlayersWhoRunAndJumpAboutStayInside) {
    using playground::Walker;
    constexpr int Steps = 3000;
    // A fixed seed, shared by all walkers in a fixed order, makes a failure come back on the next
    // run.
    Random chance(11);
    std::vector<Walker*> walkers;
    for (const MapTeam team : Teams) {
        for (const Vec3 point : SpawnsOf(team)) {
            walkers.push_back(&Walker::Add(point + Axis::Up * 0.05f));
        }
    }
    for (int step = 0; step < Steps; ++step) {
        for (Walker* walker : walkers) {
            walker->Step(walker->Wander(chance));
        }
    }
    const Bounds area = _map->PlayArea();
    // Judged once, after the last step. The height is checked as well as the area, to catch a
    // walker who has sunk through the floor.
    for (const Walker* walker : walkers) {
        EXPECT_TRUE(area.Contains(walker->Position())) << Text(walker->Position());
        EXPECT_GT(walker->Position().y, -0.5f) << Text(walker->Position());
    }
}

// A dead end is ground that one can enter by one way only: on the mesh, a bridge of its graph of polygons with more
// behind it than a nook between a crate and a wall.
TEST_P(ShippedMap, HasNoDeadEnds) {
    // In square metres: a pocket up to this size is no dead end.
    constexpr float Nook = 20;
    const std::vector<NavPolygon> polygons = _mesh->Polygons();
    const std::size_t count = polygons.size();
    // When each polygon was first visited, counted from 0; -1 means not yet.
    std::vector<int> order(count, -1);
    // The earliest visit that can be reached from the polygon or from those found behind it,
    // without going back over the edge to its parent.
    std::vector<int> low(count);
    std::vector<int> parent(count, -1);
    // The polygon's own area, to which the areas of all that was found behind it are added as the
    // search returns.
    std::vector<float> behind(count);
    // Throws if the spawn point lies on no polygon, which ends the test there.
    const int root = _mesh->PolygonAt(SpawnsOf(MapTeam::Attackers).at(0)).value();
    int visited = 0;
    // Depth first, without recursion: each entry is a polygon and the next of its neighbours to look at.
    std::vector<std::pair<int, std::size_t>> path{{root, 0}};
    order[root] = low[root] = visited++;
    behind[root] = polygons[root].Area;
    while (!path.empty()) {
        const int node = path.back().first;
        // Moves the entry on before anything is pushed, and copies what is needed from it: a push
        // may move the entries in memory, and a reference into them would dangle.
        const std::size_t next = path.back().second++;
        if (next < polygons[node].Neighbours.size()) {
            const int to = polygons[node].Neighbours[next];
            if (order[to] < 0) {
                order[to] = low[to] = visited++;
                parent[to] = node;
                behind[to] = polygons[to].Area;
                path.emplace_back(to, 0);
            } else if (to != parent[node]) {
                // A neighbour seen before is a second way round, a loop in the graph. The parent
                // is left out, since the edge one came by is no second way.
                low[node] = std::min(low[node], order[to]);
            }
            continue;
        }
        path.pop_back();
        // All neighbours are done, so the results go up to the parent. The root has none and is
        // left out.
        if (const int up = parent[node]; up >= 0) {
            low[up] = std::min(low[up], low[node]);
            behind[up] += behind[node];
            // If nothing behind this polygon reaches its parent or anything earlier, the edge
            // between them is the only way in. Say the parent was visited 4th and this polygon
            // 5th: a lowest visit of 5 means a dead end if the area is over the limit, while a
            // link back to the 2nd makes it 2, and there are two ways in.
            EXPECT_FALSE(low[node] > order[up] && behind[node] > Nook)
                << "a dead end of " << behind[node] << " square metres at " << Text(polygons[node].Center);
        }
    }
    // Guards against a search that passes because it got hardly anywhere.
    EXPECT_GT(visited, 20);
}

// Seen from anywhere that one can walk, something to hide behind stands a few steps away.
TEST_P(ShippedMap, CoverIsNeverFarAway) {
    constexpr float Spacing = 3;
    constexpr float ChestHeight = 0.9f;
    const Vec3 start = SpawnsOf(MapTeam::Attackers).at(0);
    int open = 0;
    // The map is centred on the origin, and the y of its flat size runs along the world's z.
    for (float x = -_map->Size.x / 2; x <= _map->Size.x / 2; x += Spacing) {
        for (float z = -_map->Size.y / 2; z <= _map->Size.y / 2; z += Spacing) {
            // Looks for ground near the floor's height. Grid points inside walls or crates, or cut
            // off from the spawn, are left out below.
            const std::optional<Vec3> ground = _mesh->Sample({x, 0.5f, z}, 0.6f);
            if (!ground || _mesh->FindPath(start, *ground).Status != NavPathStatus::Complete) {
                continue;
            }
            ++open;
            bool covered = false;
            // Sixteen directions of 22.5 degrees make the full circle, and the first one with
            // cover is enough.
            for (int direction = 0; direction < 16 && !covered; ++direction) {
                const Vec3 toward = Euler(0, static_cast<float>(direction) * 22.5f, 0) * Axis::Forward;
                // The ray leaves at chest height, so a crate lower than that is not taken for
                // cover.
                covered = Physics::Raycast({*ground + Axis::Up * ChestHeight, toward}, CoverReach).has_value();
            }
            EXPECT_TRUE(covered) << "nothing to hide behind near " << Text(*ground);
        }
    }
    // Shows that the grid did find ground to check.
    EXPECT_GT(open, 20);
}

TEST_P(ShippedMap, EachTeamSpawnsWhereItShopsOutOfTheEnemysSightAndHasAHidePoint) {
    for (const MapTeam team : Teams) {
        SCOPED_TRACE(TeamName(team));
        const std::vector<Vec3> spawns = SpawnsOf(team);
        EXPECT_EQ(spawns.size(), 8u);
        const MapShoppingZone* shop = _map->FindShoppingZone(team);
        ASSERT_NE(shop, nullptr);
        for (const Vec3 point : spawns) {
            // Being inside is not enough: the player's whole width has to be in the zone where he
            // shops.
            EXPECT_GE(shop->Volume.Depth(point), PlayerRadius) << Text(point);
            // Tested a metre above the floor too, at the height of the body.
            EXPECT_TRUE(shop->Volume.Contains(point + Axis::Up)) << Text(point);
            for (const Vec3 enemy : SpawnsOf(team == MapTeam::Attackers ? MapTeam::Defenders : MapTeam::Attackers)) {
                EXPECT_FALSE(Sees(enemy, point)) << Text(enemy) << " sees " << Text(point);
            }
        }
        // Takes the first hide point of the team; the assertion below must come before it is used.
        const auto hide = std::ranges::find(_map->Markers.HidePoints, team, &MapHidePoint::Team);
        ASSERT_NE(hide, _map->Markers.HidePoints.end());
        // Starts half a metre above the point and goes down one metre, so the floor may lie up to
        // half a metre under it.
        const std::optional<RaycastHit> floor = Physics::Raycast({hide->At + Axis::Up * 0.5f, -Axis::Up}, 1);
        EXPECT_TRUE(floor) << "no floor under the hide point";
        // Defence points of both teams, as a hidden player must not be seen by his own side's
        // posts either.
        for (const Vec3 point : AllDefence()) {
            EXPECT_FALSE(Sees(point, hide->At)) << "the hide point is seen from " << Text(point);
        }
    }
    for (const PlayerTeam team : {PlayerTeam::Terrorist, PlayerTeam::RizuruvTerrorist}) {
        // The cast holds only while both enums give the teams the same values. In spite of the
        // name, the first point handed out for a team is expected to be its first marker.
        EXPECT_EQ(SpawnPoint::GetRandomPoint(team).Position(), SpawnsOf(static_cast<MapTeam>(team)).at(0));
    }
}

// A player starts a round looking the way his spawn point faces: out over the map, not at a wall or at cover close by.
TEST_P(ShippedMap, EverySpawnLooksOutOverTheMap) {
    for (const PlayerTeam team : {PlayerTeam::Terrorist, PlayerTeam::RizuruvTerrorist}) {
        for (size_t i = 0; i < SpawnsOf(static_cast<MapTeam>(team)).size(); ++i) {
            // Asks as often as the team has spawns, which covers them all as long as the calls go
            // round the points in turn.
            const SceneObject& point = SpawnPoint::GetRandomPoint(team);
            const Vec3 eye = point.Position() + Axis::Up * EyeHeight;
            const std::optional<RaycastHit> wall = Physics::Raycast({eye, point.Forward()}, OpenView);
            // The distance is read only when the expectation fails, and then there is a wall to
            // read it from.
            EXPECT_FALSE(wall) << Text(point.Position()) << " looks at something " << wall->Distance << " m away";
        }
    }
}

TEST_P(ShippedMap, BotsHaveTheirPointsAndCarriersFindThemselvesOnSites) {
    ASSERT_FALSE(_map->Markers.Sites.empty());
    for (const MapTeam team : Teams) {
        SCOPED_TRACE(TeamName(team));
        const std::vector<Vec3> early = DefenceOf(team, 0);
        // Enough for a point each when a team has eight players, as many as it has spawn points.
        EXPECT_GE(early.size(), 8u);
        EXPECT_GE(DefenceOf(team, 2).size(), early.size());
        for (const Vec3 point : early) {
            // At the first stage nobody is to stand on a site yet.
            EXPECT_FALSE(InAnySite(point)) << Text(point) << " is on a site at stage 0";
        }
    }
    for (const MapSite& site : _map->Markers.Sites) {
        SCOPED_TRACE("site " + site.Letter);
        // Only the defenders must have late points at each site. Those of the attackers are
        // counted over all sites further down.
        const std::vector<Vec3> defenders = DefenceOf(MapTeam::Defenders, 2, site.Letter);
        const std::vector<Vec3> attackers = DefenceOf(MapTeam::Attackers, 2, site.Letter);
        EXPECT_FALSE(defenders.empty());
        for (const std::vector<Vec3>* points : {&defenders, &attackers}) {
            for (const Vec3 point : *points) {
                EXPECT_TRUE(site.PlantingZone.Contains(point + Axis::Up) &&
                            site.DefusingZone.Contains(point + Axis::Up))
                    << Text(point);
                // Well inside both zones, so that a bot who stops a little short of his point is
                // still on the site.
                EXPECT_GE(std::min(site.PlantingZone.Depth(point), site.DefusingZone.Depth(point)), 2.5f)
                    << Text(point);
            }
        }
        EXPECT_GE(site.PlantBombTriggers.size(), 1u);
        EXPECT_TRUE(std::ranges::any_of(_map->Markers.Objectives, [&](const MapObjective& objective) {
            // The hint is how an objective names its site, so it has to equal the letter exactly.
            return objective.Hint == site.Letter && site.PlantingZone.Contains(objective.At + Axis::Up);
        }));
        EXPECT_TRUE(std::ranges::any_of(_map->Markers.Areas, [&](const MapArea& area) {
            return area.Color == MapAreaColor::PlantSite && site.PlantingZone.Contains(area.Volume.Center);
        }));
    }
    const auto inTrigger = [&](Vec3 point) {
        return std::ranges::any_of(_map->Markers.Sites, [&](const MapSite& site) {
            return std::ranges::any_of(site.PlantBombTriggers,
                                       [&](const MapVolume& trigger) { return trigger.Contains(point + Axis::Up); });
        });
    };
    const std::vector<Vec3> attackersLate = DefenceOf(MapTeam::Attackers, 2);
    // Doubling the count asks for more than half without a fraction: of 8 points 4 are too few, 5
    // are enough.
    EXPECT_GT(std::ranges::count_if(attackersLate, inTrigger) * 2, std::ssize(attackersLate))
        << "most of the attackers' late points lie where a carrier plants";
    for (const Vec3 point : DefenceOf(MapTeam::Defenders, 2)) {
        float nearest = INFINITY;
        for (const MapSite& site : _map->Markers.Sites) {
            const NavPath path =
                _mesh->FindPath(point, site.PlantingZone.Center - Vec3(0, site.PlantingZone.Size.y / 2, 0));
            // A site without a complete path counts as infinitely far, so a point cut off from all
            // sites fails below. With sites 60 m and 30 m away the nearest is 30, which is within
            // the limit.
            nearest = std::min(nearest, path.Status == NavPathStatus::Complete ? path.Length() : INFINITY);
        }
        EXPECT_LT(nearest, TenSecondsAway) << Text(point) << " is far from every site";
    }
    for (const MapAreaColor color : {MapAreaColor::Attackers, MapAreaColor::Defenders}) {
        EXPECT_TRUE(std::ranges::any_of(_map->Markers.Areas, [&](const MapArea& area) { return area.Color == color; }));
    }
}

// A site's painted letter is where a carrier goes to plant: it is painted on a wall, and wherever a player can stand
// on the ground in front of it, he stands in the site's planting zone, and a bomb planted there lies in its defusing
// zone.
TEST_P(ShippedMap, TheGroundInFrontOfEachPaintedLetterIsOnItsSite) {
    const Vec3 start = SpawnsOf(MapTeam::Attackers).at(0);
    for (const MapLetter& letter : _map->Letters) {
        SCOPED_TRACE("the letter " + letter.Letter + " at " + Text(letter.At));
        const auto site = std::ranges::find(_map->Markers.Sites, letter.Letter, &MapSite::Letter);
        ASSERT_NE(site, _map->Markers.Sites.end()) << "a letter of no site";
        const Vec3 facing = Euler(0, letter.Yaw, 0) * Axis::Forward;
        // A quarter turn from the way the letter faces, so it runs along the wall.
        const Vec3 across = Euler(0, letter.Yaw + 90, 0) * Axis::Forward;
        // From 0.3 m in front to 0.3 m behind the letter: a wall within that range carries it.
        EXPECT_TRUE(Physics::Raycast({letter.At + facing * 0.3f, -facing}, 0.6f)) << "it is painted on nothing";
        int standing = 0;
        // Nine places, three distances by three offsets. The offsets grow with the letter: at a
        // size of 2 they are 0.7 m to either side.
        for (const float away : {0.6f, 1.5f, 2.5f}) {
            for (const float aside : {-0.35f, 0.0f, 0.35f}) {
                const Vec3 above = letter.At + facing * away + across * (aside * letter.Size);
                // Long enough to reach a metre below height zero, whatever the letter's height.
                const std::optional<RaycastHit> ground = Physics::Raycast({above, -Axis::Up}, above.y + 1);
                ASSERT_TRUE(ground) << "no ground below " << Text(above);
                const std::optional<Vec3> onMesh = _mesh->Sample(ground->Point, 0.3f);
                // The ray may have landed on a crate or another spot that nobody walks to, which
                // says nothing about the site.
                if (!onMesh || _mesh->FindPath(start, *onMesh).Status != NavPathStatus::Complete) {
                    continue;
                }
                ++standing;
                // The two zones are tested at different heights: a planter by his body, a metre
                // up, and a bomb just above the ground where it lies.
                EXPECT_TRUE(site->PlantingZone.Contains(ground->Point + Axis::Up))
                    << "standing at " << Text(ground->Point) << " is off the planting zone";
                EXPECT_TRUE(site->DefusingZone.Contains(ground->Point + Axis::Up * 0.1f))
                    << "a bomb at " << Text(ground->Point) << " is off the defusing zone";
            }
        }
        // If all nine places were skipped, the checks above would have passed without testing
        // anything.
        EXPECT_GT(standing, 0) << "nobody can stand in front of it";
    }
}

// Beside a ramp a player meets its side. Where the slope stands higher there than the player steps, the side must rise
// to his hip and read as a wall: a knee-high edge under a slope looks as if one could walk on, and stops him dead.
TEST_P(ShippedMap, NoRampShowsAKneeHighSide) {
    constexpr float Hip = 0.9f;
    constexpr float Radius = 0.35f;
    // Put far below the map, out of the way of the rays, just to read the step height that players
    // really have.
    const float step = playground::Walker::Add({0, -100, 0}).Motor->MaxStepHeight;
    for (const MapRamp& ramp : _map->Ramps) {
        const Vec3 along = ramp.To - ramp.From;
        // Level and at a right angle to the ramp: one that runs along z, (0, 0, 5), gives (1, 0,
        // 0).
        const Vec3 across = Normalized(Vec3(along.z, 0, -along.x));
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 outward = across * side;
            // Ten places along the ramp, from 5 to 95 percent, keeping clear of both ends.
            for (float share = 0.05f; share < 1; share += 0.1f) {
                const Vec3 edge = ramp.From + along * share + outward * (ramp.Width / 2);
                // A player's radius and a little more away from the side, where he would stand
                // without touching it.
                const Vec3 beside = edge + outward * (Radius + 0.1f);
                const std::optional<RaycastHit> ground =
                    Physics::Raycast({{beside.x, std::max(ramp.From.y, ramp.To.y) + 2, beside.z}, -Axis::Up}, 4);
                // Nothing to check where there is no ground, where the slope is low enough to step
                // onto, or where a player has no room to stand beside it.
                if (!ground || edge.y - ground->Point.y <= step + 0.1f ||
                    !Physics::OverlapCapsule(ground->Point + Axis::Up * (Radius + 0.05f),
                                             ground->Point + Axis::Up * (playground::Walker::Height - Radius), Radius)
                         .empty()) {
                    continue;
                }
                const Vec3 feet = ground->Point;
                // Starts just above what a player can step over, so whatever it hits is what stops
                // him.
                const std::optional<RaycastHit> face =
                    Physics::Raycast({feet + Axis::Up * (step + 0.05f), -outward}, 1);
                ASSERT_TRUE(face) << "nothing beside the ramp at " << Text(edge);
                const Vec3 behind = face->Point - outward * 0.05f;
                // Looks down from hip height, slightly inside the face, for the top of what was
                // hit. Finding none means that the side goes on past the hip.
                const std::optional<RaycastHit> top =
                    Physics::Raycast({{behind.x, feet.y + Hip, behind.z}, -Axis::Up}, Hip);
                // Fails for a top between step and hip: with a step of 0.3 m, one 0.6 m up stops a
                // player and yet looks passable.
                EXPECT_FALSE(top && top->Point.y - feet.y > step + 0.01f)
                    << "the ramp from " << Text(ramp.From) << " shows a side " << top->Point.y - feet.y << " m high at "
                    << Text(face->Point);
            }
        }
    }
}

// Each planting zone carries the outline that it shows a local attacker during a battle: on the ground, round the
// whole zone, and hidden until then.
TEST_P(ShippedMap, EachPlantingZoneHasItsOutline) {
    const std::vector<Handle<PlantingZone>> zones = Scenes::FindComponents<PlantingZone>();
    // One zone per site, so the loop below cannot pass by finding none.
    ASSERT_EQ(zones.size(), _map->Markers.Sites.size());
    for (const Handle<PlantingZone>& zone : zones) {
        // Asserted, because the lines below go through it.
        ASSERT_TRUE(zone->_zoneVisualization) << "a zone without its outline";
        EXPECT_FALSE(zone->_zoneVisualization->IsActiveSelf()) << "shown before any battle";
        const Handle<MeshRenderer> outline = zone->_zoneVisualization->GetComponent<MeshRenderer>();
        ASSERT_TRUE(outline);
        const Bounds drawn = outline->WorldBounds();
        // The collider is what counts as the zone in play, so the drawing is measured against it
        // and not against the map's description.
        const Bounds volume = zone->GetComponent<Collider>()->WorldBounds();
        EXPECT_NEAR(drawn.Min.x, volume.Min.x, 0.2f);
        EXPECT_NEAR(drawn.Max.x, volume.Max.x, 0.2f);
        EXPECT_NEAR(drawn.Min.z, volume.Min.z, 0.2f);
        EXPECT_NEAR(drawn.Max.z, volume.Max.z, 0.2f);
        // The outline has to lie in a thin layer over the zone's lower face: for a zone that
        // starts at height 0, between 0 and 0.15.
        EXPECT_GT(drawn.Min.y, volume.Min.y) << "under the ground";
        EXPECT_LT(drawn.Max.y, volume.Min.y + 0.15f) << "off the ground";
    }
}

TEST_P(ShippedMap, HasItsMinimapRowAndAnOverviewCamera) {
    const std::shared_ptr<Definitions> definitions = ShippedDefinitions();
    const auto row = std::ranges::find(*definitions->MapDefs, GetParam(), &MapDef::Id);
    ASSERT_NE(row, definitions->MapDefs->end());
    // The minimap is square and has to hold the longer side: a map of 60 by 80 needs 80.
    EXPECT_EQ(static_cast<float>(row->TextureArea), std::max(_map->Size.x, _map->Size.y)) << "the minimap's width";
    EXPECT_EQ(row->TextureName, "minimap_" + GetParam());

    const Handle<SceneObject> eye = Scenes::FindObject("OverviewCamera");
    ASSERT_TRUE(eye);
    EXPECT_TRUE(eye->GetComponent<Camera>() && eye->GetComponent<CameraStackNode>());
    const Vec3 forward = eye->Rotation() * Axis::Forward;
    // The next line divides by this, and a camera that looks level or upward never meets the
    // ground.
    ASSERT_LT(forward.y, 0);
    // Follows the view down to height zero: from 30 m up with a forward y of -0.6 that is 50 m
    // along the view.
    const Vec3 seen = eye->Position() + forward * (eye->Position().y / -forward.y);
    // Within a quarter of the shorter side from the origin, so 15 m on a map of 60 by 80.
    EXPECT_LT(glm::length(Vec2(seen.x, seen.z)), std::min(_map->Size.x, _map->Size.y) / 4) << "it looks at the middle";
    EXPECT_EQ(Scenes::Active().Name(), GetParam());
}

// The map's name becomes the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ShippedMap, testing::ValuesIn(ShippedMaps()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ShippedMapList, HoldsTheThreeMapsToPlay) {
    const TestEngine engine;
    const JsonNode config = JsonNode::Parse(Assets::Read("config.json"));
    std::vector<std::string> list;
    for (const JsonNode& name : config["MapList"].Children) {
        list.push_back(name.Text);
    }
    // The order is free, but a map that is missing, added or listed twice fails.
    EXPECT_THAT(list, testing::UnorderedElementsAre("de_oldtown", "de_port", "de_station"));
}

} // namespace
} // namespace kovar
