#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/io/record.h"
#include "engine/io/vector_codec.h"
#include "match/gameplay/player/player_team.h"

#include <map>
#include <stdexcept>

namespace kovar {

// A map as a person writes it: assets/maps/<name>.json. One description gives the picture, the colliders, the
// navigation mesh, the minimap and the markers that the match rules and the bots read. docs/maps.md shows how to edit
// one. Metres and degrees; y is up, and the play area is centred on the origin. A yaw turns about y, positive to the
// right, and 0 looks along +z. Colours are "#RRGGBB".

enum class MapTeam { Attackers, Defenders };

constexpr PlayerTeam ToPlayerTeam(MapTeam team) {
    return team == MapTeam::Attackers ? PlayerTeam::Terrorist : PlayerTeam::RizuruvTerrorist;
}

/// A generated surface (its name in snake case, "ribbed_steel") and a tint.
struct MapMaterial {
    std::string Surface = "plain";
    std::string Tint = "#FFFFFF";
    float Gloss = 0;

    KOVAR_FIELDS(Surface, Tint, Gloss)
};

struct MapAmbient {
    std::string Sky = "#9BB0D8";
    std::string Equator = "#B2B5C6";
    std::string Ground = "#AE9880";

    KOVAR_FIELDS(Sky, Equator, Ground)
};

struct MapSky {
    std::string Zenith = "#3277CF";
    std::string Horizon = "#D3E4EE";
    std::string Cloud = "#FFFBF4";
    int Clouds = 16;

    KOVAR_FIELDS(Zenith, Horizon, Cloud, Clouds)
};

struct MapFog {
    std::string Tint = "#CFDFEA";
    float Start = 20;
    float End = 260;
    float Amount = 0.7f;

    KOVAR_FIELDS(Tint, Start, End, Amount)
};

struct MapLight {
    float SunElevation = 45;
    float SunHeading = 140;
    MapAmbient Ambient;
    MapSky Sky;
    MapFog Fog;
    float Exposure = 1;

    KOVAR_FIELDS(SunElevation, SunHeading, Ambient, Sky, Fog, Exposure)
};

/// A solid block: floors, platforms, walls, buildings' cores.
struct MapBox {
    std::string Material;
    Vec3 Center;
    Vec3 Size{1};
    float Yaw = 0;
    float Bevel = 0;
    /// False for what is only seen.
    bool Solid = true;

    KOVAR_FIELDS(Material, Center, Size, Yaw, Bevel, Solid)
};

/// A slope from the middle of its low edge to the middle of its high edge; it is solid down to y = Floor.
struct MapRamp {
    std::string Material;
    Vec3 From;
    Vec3 To;
    float Width = 3;
    float Floor = 0;
    /// Drawn as this many steps, though it collides as a slope; 0 draws a slope.
    int Steps = 0;

    KOVAR_FIELDS(Material, From, To, Width, Floor, Steps)
};

/// An upright prism, from Base up.
struct MapCylinder {
    std::string Material;
    Vec3 Base;
    float Radius = 0.5f;
    float Height = 3;
    int Sides = 12;
    bool Solid = true;

    KOVAR_FIELDS(Material, Base, Radius, Height, Sides, Solid)
};

/// Walls along a line of (x, z) points, standing on Base.
struct MapWall {
    std::string Material;
    std::vector<Vec2> Points;
    float Height = 4;
    float Thickness = 0.5f;
    float Base = 0;
    /// A coping along the top, if named.
    std::string Trim;

    KOVAR_FIELDS(Material, Points, Height, Thickness, Base, Trim)
};

/// A block with a facade: windows, a door, a cornice and a roof. Solid to its eaves.
struct MapBuilding {
    /// "house", "warehouse", "tower", "shed".
    std::string Style = "house";
    std::string Material;
    std::string Roof;
    std::string Trim;
    /// The centre of its ground plan.
    Vec3 Center;
    /// Width, eaves height, depth.
    Vec3 Size{8, 7, 8};
    float Yaw = 0;

    KOVAR_FIELDS(Style, Material, Roof, Trim, Center, Size, Yaw)
};

/// One of the reusable set of props (see MapProps::Kinds), standing on At.
struct MapProp {
    std::string Kind;
    Vec3 At;
    float Yaw = 0;
    float Scale = 1;
    /// Overrides the prop's own colour where it has one.
    std::string Tint;

    KOVAR_FIELDS(Kind, At, Yaw, Scale, Tint)
};

/// A letter painted upright on a wall, seen from the side it faces (Yaw).
struct MapLetter {
    std::string Letter;
    Vec3 At;
    float Yaw = 0;
    float Size = 2;
    std::string Tint = "#FFC233";

    KOVAR_FIELDS(Letter, At, Yaw, Size, Tint)
};

/// What is seen beyond the walls; nothing there collides.
struct MapSkyline {
    /// "roofs", "cranes", "peaks".
    std::string Style = "roofs";
    /// From the edge of the play area to the first row.
    float Distance = 10;
    int Seed = 1;
    std::vector<std::string> Materials;

    KOVAR_FIELDS(Style, Distance, Seed, Materials)
};

/// An upright box of space, turned about y.
struct MapVolume {
    Vec3 Center;
    Vec3 Size{4, 3, 4};
    float Yaw = 0;

    /// Grown by `margin` on every side.
    bool Contains(Vec3 point, float margin = 0) const;
    /// In the ground plan: how far a point lies inside the nearest side; negative outside.
    float Depth(Vec3 point) const;

    KOVAR_FIELDS(Center, Size, Yaw)
};

struct MapSpawnGroup {
    MapTeam Team = MapTeam::Attackers;
    float Yaw = 0;
    std::vector<Vec3> Points;

    KOVAR_FIELDS(Team, Yaw, Points)
};

struct MapShoppingZone {
    MapTeam Team = MapTeam::Attackers;
    MapVolume Volume;

    KOVAR_FIELDS(Team, Volume)
};

/// A bomb site. The bots' planting areas, where a carrier plants when he finds himself inside, should be generous.
struct MapSite {
    std::string Letter;
    MapVolume PlantingZone;
    MapVolume DefusingZone;
    std::vector<MapVolume> PlantBombTriggers;

    KOVAR_FIELDS(Letter, PlantingZone, DefusingZone, PlantBombTriggers)
};

/// Points that a team's bots hold: Stage 0 while the round is warming up or buying, 2 later.
struct MapDefenceGroup {
    MapTeam Team = MapTeam::Attackers;
    int Stage = 0;
    /// The points lie in the planting zone of this site ("A"); empty for none.
    std::string Site;
    std::vector<Vec3> Points;

    /// What a DefencePoint made from these says.
    bool InPlantingZone() const { return !Site.empty(); }

    KOVAR_FIELDS(Team, Stage, Site, Points)
};

struct MapHidePoint {
    MapTeam Team = MapTeam::Attackers;
    Vec3 At;

    KOVAR_FIELDS(Team, At)
};

struct MapObjective {
    Vec3 At;
    std::string Hint;

    KOVAR_FIELDS(At, Hint)
};

enum class MapAreaColor { Attackers, Defenders, PlantSite };

struct MapArea {
    MapVolume Volume;
    MapAreaColor Color = MapAreaColor::PlantSite;

    KOVAR_FIELDS(Volume, Color)
};

/// The camera that looks over the map while a player chooses a team.
struct MapCamera {
    Vec3 At{0, 40, -40};
    float Pitch = 45;
    float Yaw = 0;
    float FieldOfView = 50;

    KOVAR_FIELDS(At, Pitch, Yaw, FieldOfView)
};

struct MapMarkers {
    std::vector<MapSpawnGroup> Spawns;
    std::vector<MapShoppingZone> ShoppingZones;
    std::vector<MapSite> Sites;
    std::vector<MapDefenceGroup> DefencePoints;
    std::vector<MapHidePoint> HidePoints;
    std::vector<MapObjective> Objectives;
    std::vector<MapArea> Areas;
    MapCamera OverviewCamera;

    KOVAR_FIELDS(Spawns, ShoppingZones, Sites, DefencePoints, HidePoints, Objectives, Areas, OverviewCamera)
};

struct MapDescription {
    /// The scene's name: "de_oldtown".
    std::string Name;
    /// What a person calls it.
    std::string Title;
    /// The play area in the ground plan, centred on the origin; the minimap covers it.
    Vec2 Size{60};
    MapLight Light;
    std::map<std::string, MapMaterial> Materials;
    std::vector<MapBox> Boxes;
    std::vector<MapRamp> Ramps;
    std::vector<MapCylinder> Cylinders;
    std::vector<MapWall> Walls;
    std::vector<MapBuilding> Buildings;
    std::vector<MapProp> Props;
    std::vector<MapLetter> Letters;
    MapSkyline Skyline;
    MapMarkers Markers;

    KOVAR_FIELDS(Name, Title, Size, Light, Materials, Boxes, Ramps, Cylinders, Walls, Buildings, Props, Letters,
                 Skyline, Markers)

    /// The play area, from the lowest floor to 20 m up.
    Bounds PlayArea() const;
    const MapSite* FindSite(std::string_view letter) const;
    const MapShoppingZone* FindShoppingZone(MapTeam team) const;
};

/// A map file that can't be used. The message names the map and says why: "Map de_port: Boxes[3].Material: ...".
class MapFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace MapFormat {

/// The most of anything a map may list, so that a bad file can't ask for unbounded work.
inline constexpr std::size_t MaxItems = 4096;

/// Reads and checks a description; `name` is only for messages. Throws MapFormatError.
MapDescription Parse(std::string_view json, std::string_view name);
/// assets/maps/<name>.json. The name must be a plain one ("de_port"), never a path. Throws MapFormatError.
MapDescription Load(std::string_view name);
bool Exists(std::string_view name);

/// "#RRGGBB"; throws std::invalid_argument.
Color ParseColor(std::string_view text);

} // namespace MapFormat
} // namespace kovar
