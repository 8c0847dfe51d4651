/*
 * Reads a map's JSON into a MapDescription and refuses it unless every check passes, so callers
 * get a whole checked map or a MapFormatError. Load vets the name, reads the asset and hands the
 * text to Parse, which decodes it and runs Checker over the result. Checker stops at the first
 * fault and names the field; Parse puts the map's name in front. The lookups and volume tests work
 * on the finished description, and Checker itself uses FindSite to prove that letters are unique
 * and references resolve.
 */
#include "match/bots/map_description.h"

#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "match/bots/map_kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// Larger than any map, small enough that a slip of the pen is caught.
constexpr float Farthest = 2000;
// Metres. The default limit for each side in CheckSize, and the bound that a ramp's width and the
// skyline's distance must stay below.
constexpr float Largest = 1000;

// Walks a decoded description and throws at the first value that breaks a rule. It changes nothing
// and gives no result: returning from Run means that the map passed.
class Checker {
public:
    explicit Checker(const MapDescription& map) : _map(map) {}

    void Run() {
        if (_map.Name.empty()) {
            Fail("Name", "is missing");
        }
        // Size is a ground plan, so its y is a depth along z; the 1 only fills the height that
        // CheckSize expects.
        CheckSize("Size", {_map.Size.x, 1, _map.Size.y});
        for (const auto& [name, material] : _map.Materials) {
            const std::string field = fmt::format("Materials.{}", name);
            if (!MapKinds::IsSurface(material.Surface)) {
                Fail(field + ".Surface", fmt::format("\"{}\" is no surface", material.Surface));
            }
            CheckColor(field + ".Tint", material.Tint);
        }
        CheckLight();
        CheckScenery();
        CheckMarkers();
    }

private:
    // Throws "field: reason" without the map's name, which Parse adds. Since it never returns, the
    // code after a failed check may rely on what was checked.
    [[noreturn]] static void Fail(const std::string& field, const std::string& reason) {
        throw MapFormatError(fmt::format("{}: {}", field, reason));
    }

    template <class T>
    static void CheckCount(const std::string& field, const std::vector<T>& items) {
        // Called before the loop over the same list, so an overlong list is refused before any
        // work is done on its items. Exactly MaxItems still passes.
        if (items.size() > MapFormat::MaxItems) {
            Fail(field, fmt::format("lists {} items, more than {}", items.size(), MapFormat::MaxItems));
        }
    }

    static void CheckColor(const std::string& field, const std::string& text) {
        // Parsed only to see whether it can be; the colour is dropped. The error is thrown again
        // through Fail because ParseColor can't know which field the text came from.
        try {
            MapFormat::ParseColor(text);
        } catch (const std::invalid_argument& error) {
            Fail(field, error.what());
        }
    }

    static void CheckPoint(const std::string& field, Vec3 point) {
        // The finite test is needed beside the comparison: NaN is not greater than anything, so
        // the comparison alone would let it through. A coordinate of exactly 2000 or -2000 passes.
        if (!IsFinite(point) || glm::any(glm::greaterThan(glm::abs(point), Vec3(Farthest)))) {
            Fail(field, "lies outside the world");
        }
    }

    static void CheckSize(const std::string& field, Vec3 size) { CheckSize(field, size, Vec3(Largest)); }

    // Both ends are allowed, and each axis has its own upper limit. Callers with fewer than three
    // measures fill the rest with 1, which lies within the limits they use.
    static void CheckSize(const std::string& field, Vec3 size, Vec3 largest) {
        constexpr float Smallest = 0.01f;
        if (!IsFinite(size) || glm::any(glm::lessThan(size, Vec3(Smallest))) ||
            glm::any(glm::greaterThan(size, largest))) {
            Fail(field, fmt::format("must be from 0.01 to {} by {} by {} m", largest.x, largest.y, largest.z));
        }
    }

    void CheckMaterial(const std::string& field, const std::string& name, bool optional = false) const {
        // Only an empty optional name means "none"; an optional name that is given must still be
        // defined, like a required one.
        if (optional && name.empty()) {
            return;
        }
        if (!_map.Materials.contains(name)) {
            Fail(field, fmt::format("names the material \"{}\", which the map does not define", name));
        }
    }

    void CheckLight() const {
        const MapLight& light = _map.Light;
        CheckColor("Light.Ambient.Sky", light.Ambient.Sky);
        CheckColor("Light.Ambient.Equator", light.Ambient.Equator);
        CheckColor("Light.Ambient.Ground", light.Ambient.Ground);
        CheckColor("Light.Sky.Zenith", light.Sky.Zenith);
        CheckColor("Light.Sky.Horizon", light.Sky.Horizon);
        CheckColor("Light.Sky.Cloud", light.Sky.Cloud);
        CheckColor("Light.Fog.Tint", light.Fog.Tint);
        if (light.SunElevation < 5 || light.SunElevation > 90) {
            Fail("Light.SunElevation", "must be from 5 to 90 degrees");
        }
        if (light.Sky.Clouds < 0 || light.Sky.Clouds > 64) {
            Fail("Light.Sky.Clouds", "must be from 0 to 64");
        }
        // Written as the negation of what is right, so that NaN, for which every comparison is
        // false, fails too. Turned round into a list of wrong cases it would let NaN pass.
        if (!(light.Fog.Start >= 0 && light.Fog.End > light.Fog.Start && light.Fog.Amount >= 0 &&
              light.Fog.Amount <= 1)) {
            Fail("Light.Fog", "needs 0 <= Start < End and an Amount from 0 to 1");
        }
        if (!(light.Exposure > 0 && light.Exposure < 4)) {
            Fail("Light.Exposure", "must be more than 0 and less than 4");
        }
    }

    void CheckScenery() const {
        CheckCount("Boxes", _map.Boxes);
        for (std::size_t i = 0; i < _map.Boxes.size(); ++i) {
            const MapBox& box = _map.Boxes[i];
            const std::string field = fmt::format("Boxes[{}]", i);
            CheckMaterial(field + ".Material", box.Material);
            CheckPoint(field + ".Center", box.Center);
            CheckSize(field + ".Size", box.Size);
        }
        CheckCount("Ramps", _map.Ramps);
        for (std::size_t i = 0; i < _map.Ramps.size(); ++i) {
            const MapRamp& ramp = _map.Ramps[i];
            const std::string field = fmt::format("Ramps[{}]", i);
            CheckMaterial(field + ".Material", ramp.Material);
            CheckPoint(field + ".From", ramp.From);
            CheckPoint(field + ".To", ramp.To);
            // The run is measured in the ground plan, so height doesn't count towards it: from (0,
            // 0, 0) to (3, 1.5, 4) it is 5 m. A steep ramp with a run under 0.5 m is refused
            // whatever its length along the slope.
            const Vec2 run(ramp.To.x - ramp.From.x, ramp.To.z - ramp.From.z);
            // A level ramp passes, and the low edge may touch Floor. The high edge must stand at
            // least 0.01 m above it, so the solid never becomes flat.
            if (glm::length(run) < 0.5f || ramp.To.y < ramp.From.y || ramp.From.y < ramp.Floor ||
                ramp.To.y < ramp.Floor + 0.01f) {
                Fail(field, "must run at least 0.5 m, upwards from From to To, above its Floor");
            }
            if (!(ramp.Width > 0.2f && ramp.Width < Largest) || ramp.Steps < 0 || ramp.Steps > 64) {
                Fail(field, "needs a Width above 0.2 m and from 0 to 64 Steps");
            }
        }
        CheckCount("Cylinders", _map.Cylinders);
        for (std::size_t i = 0; i < _map.Cylinders.size(); ++i) {
            const MapCylinder& cylinder = _map.Cylinders[i];
            const std::string field = fmt::format("Cylinders[{}]", i);
            CheckMaterial(field + ".Material", cylinder.Material);
            CheckPoint(field + ".Base", cylinder.Base);
            // Radius and height share one check, with 1 in the unused third place; a fault in
            // either is reported under the cylinder itself.
            CheckSize(field, {cylinder.Radius, cylinder.Height, 1});
            if (cylinder.Sides < 3 || cylinder.Sides > 64) {
                Fail(field + ".Sides", "must be from 3 to 64");
            }
        }
        CheckCount("Walls", _map.Walls);
        for (std::size_t i = 0; i < _map.Walls.size(); ++i) {
            const MapWall& wall = _map.Walls[i];
            const std::string field = fmt::format("Walls[{}]", i);
            CheckMaterial(field + ".Material", wall.Material);
            CheckMaterial(field + ".Trim", wall.Trim, true);
            CheckSize(field, {wall.Thickness, wall.Height, 1});
            if (wall.Points.size() < 2 || wall.Points.size() > MapFormat::MaxItems) {
                Fail(field + ".Points", "needs at least two points");
            }
            for (const Vec2 point : wall.Points) {
                // A wall's points are (x, z), so y of the point goes to z here. Base serves as the
                // height and is thereby checked too, which the minimum of two points above
                // guarantees.
                CheckPoint(field + ".Points", {point.x, wall.Base, point.y});
            }
        }
        CheckCount("Buildings", _map.Buildings);
        for (std::size_t i = 0; i < _map.Buildings.size(); ++i) {
            const MapBuilding& building = _map.Buildings[i];
            const std::string field = fmt::format("Buildings[{}]", i);
            if (!MapKinds::IsBuildingStyle(building.Style)) {
                Fail(field + ".Style", fmt::format("\"{}\" is no building style", building.Style));
            }
            CheckMaterial(field + ".Material", building.Material);
            CheckMaterial(field + ".Roof", building.Roof, true);
            CheckMaterial(field + ".Trim", building.Trim, true);
            CheckPoint(field + ".Center", building.Center);
            // Its windows are many, and a slip of the pen should not make millions.
            CheckSize(field + ".Size", building.Size, {100, 40, 100});
        }
        CheckCount("Props", _map.Props);
        for (std::size_t i = 0; i < _map.Props.size(); ++i) {
            const MapProp& prop = _map.Props[i];
            const std::string field = fmt::format("Props[{}]", i);
            if (!MapKinds::IsProp(prop.Kind)) {
                Fail(field + ".Kind", fmt::format("\"{}\" is no prop", prop.Kind));
            }
            CheckPoint(field + ".At", prop.At);
            if (!(prop.Scale > 0.1f && prop.Scale <= 10)) {
                Fail(field + ".Scale", "must be more than 0.1 and at most 10");
            }
            if (!prop.Tint.empty()) {
                CheckColor(field + ".Tint", prop.Tint);
            }
        }
        CheckCount("Letters", _map.Letters);
        for (std::size_t i = 0; i < _map.Letters.size(); ++i) {
            const MapLetter& letter = _map.Letters[i];
            const std::string field = fmt::format("Letters[{}]", i);
            if (!MapKinds::IsLetter(letter.Letter)) {
                Fail(field + ".Letter", fmt::format("\"{}\" can't be painted", letter.Letter));
            }
            CheckPoint(field + ".At", letter.At);
            CheckSize(field + ".Size", Vec3(letter.Size));
            CheckColor(field + ".Tint", letter.Tint);
        }
        if (!MapKinds::IsSkylineStyle(_map.Skyline.Style)) {
            Fail("Skyline.Style", fmt::format("\"{}\" is no skyline", _map.Skyline.Style));
        }
        // The loop below would accept an empty list without a word, so that case needs its own
        // test.
        if (_map.Skyline.Materials.empty()) {
            Fail("Skyline.Materials", "names none");
        }
        CheckCount("Skyline.Materials", _map.Skyline.Materials);
        for (const std::string& material : _map.Skyline.Materials) {
            CheckMaterial("Skyline.Materials", material);
        }
        if (!(_map.Skyline.Distance > 0 && _map.Skyline.Distance < Largest)) {
            Fail("Skyline.Distance", "must be more than 0 and less than 1000 m");
        }
    }

    static void CheckVolume(const std::string& field, const MapVolume& volume) {
        CheckPoint(field + ".Center", volume.Center);
        CheckSize(field + ".Size", volume.Size);
    }

    void CheckMarkers() const {
        const MapMarkers& markers = _map.Markers;
        CheckCount("Markers.Spawns", markers.Spawns);
        for (std::size_t i = 0; i < markers.Spawns.size(); ++i) {
            CheckCount(fmt::format("Markers.Spawns[{}].Points", i), markers.Spawns[i].Points);
            for (const Vec3 point : markers.Spawns[i].Points) {
                CheckPoint(fmt::format("Markers.Spawns[{}].Points", i), point);
            }
        }
        CheckCount("Markers.ShoppingZones", markers.ShoppingZones);
        for (std::size_t i = 0; i < markers.ShoppingZones.size(); ++i) {
            CheckVolume(fmt::format("Markers.ShoppingZones[{}].Volume", i), markers.ShoppingZones[i].Volume);
        }
        CheckCount("Markers.Sites", markers.Sites);
        for (std::size_t i = 0; i < markers.Sites.size(); ++i) {
            const MapSite& site = markers.Sites[i];
            const std::string field = fmt::format("Markers.Sites[{}]", i);
            // FindSite returns the first site with a letter, so comparing addresses finds
            // duplicates: if Sites[0] and Sites[1] are both "A", the search from Sites[1] yields
            // Sites[0] and fails. This works only while `site` is a reference into the map and not
            // a copy.
            if (site.Letter.empty() || _map.FindSite(site.Letter) != &site) {
                Fail(field + ".Letter", "must be given, and differ from the other sites'");
            }
            CheckVolume(field + ".PlantingZone", site.PlantingZone);
            CheckVolume(field + ".DefusingZone", site.DefusingZone);
            CheckCount(field + ".PlantBombTriggers", site.PlantBombTriggers);
            for (std::size_t j = 0; j < site.PlantBombTriggers.size(); ++j) {
                CheckVolume(fmt::format("{}.PlantBombTriggers[{}]", field, j), site.PlantBombTriggers[j]);
            }
        }
        CheckCount("Markers.DefencePoints", markers.DefencePoints);
        for (std::size_t i = 0; i < markers.DefencePoints.size(); ++i) {
            const MapDefenceGroup& group = markers.DefencePoints[i];
            const std::string field = fmt::format("Markers.DefencePoints[{}]", i);
            if (group.Stage != 0 && group.Stage != 2) {
                Fail(field + ".Stage", "must be 0 or 2");
            }
            // An unknown letter has to be caught here, because InPlantingZone only asks whether
            // Site is empty and would say yes to a misspelt one.
            if (!group.Site.empty() && _map.FindSite(group.Site) == nullptr) {
                Fail(field + ".Site", fmt::format("names the site \"{}\", which the map does not have", group.Site));
            }
            CheckCount(field + ".Points", group.Points);
            for (const Vec3 point : group.Points) {
                CheckPoint(field + ".Points", point);
            }
        }
        CheckCount("Markers.HidePoints", markers.HidePoints);
        for (const MapHidePoint& hide : markers.HidePoints) {
            CheckPoint("Markers.HidePoints", hide.At);
        }
        CheckCount("Markers.Objectives", markers.Objectives);
        for (const MapObjective& objective : markers.Objectives) {
            CheckPoint("Markers.Objectives", objective.At);
        }
        CheckCount("Markers.Areas", markers.Areas);
        for (std::size_t i = 0; i < markers.Areas.size(); ++i) {
            CheckVolume(fmt::format("Markers.Areas[{}].Volume", i), markers.Areas[i].Volume);
        }
        const MapCamera& camera = markers.OverviewCamera;
        CheckPoint("Markers.OverviewCamera.At", camera.At);
        if (!(camera.FieldOfView > 1 && camera.FieldOfView < 170)) {
            Fail("Markers.OverviewCamera.FieldOfView", "must be more than 1 and less than 170 degrees");
        }
    }

    // Not owned: the description must outlive the checker. Parse meets this by using a temporary
    // checker on its own local map.
    const MapDescription& _map;
};

// From 1 to 64 ASCII letters, digits, underscores and hyphens. Dots and slashes are refused, so a
// name put into "maps/{}.json" can't lead to another folder: "../de_port" fails at its first
// character.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace

// Height is compared in world terms, since the box turns only about y. The faces count as inside:
// with Center.y 1.5, Size.y 3 and a margin of 0.5, heights from -0.5 to 3.5 pass.
bool MapVolume::Contains(Vec3 point, float margin) const {
    if (point.y < Center.y - Size.y / 2 - margin || point.y > Center.y + Size.y / 2 + margin) {
        return false;
    }
    // Undoing the yaw brings the offset into the box's own axes, where half sizes can be compared.
    // For a Size of (8, 3, 2) turned by 90 degrees, a point 3 m from the centre along world z
    // comes out 3 m along local x and is inside, while one 3 m along world x is outside.
    const Vec3 local = glm::inverse(Euler(0, Yaw, 0)) * (point - Center);
    return std::abs(local.x) <= Size.x / 2 + margin && std::abs(local.z) <= Size.z / 2 + margin;
}

float MapVolume::Depth(Vec3 point) const {
    const Vec3 local = glm::inverse(Euler(0, Yaw, 0)) * (point - Center);
    // The smaller of the distances to the two pairs of sides; height is ignored. In a 4 by 4 m
    // volume without yaw, a point 1.5 m from the centre along x gives min(0.5, 2) = 0.5, and one 3
    // m away gives min(-1, 2) = -1.
    return std::min(Size.x / 2 - std::abs(local.x), Size.z / 2 - std::abs(local.z));
}

Bounds MapDescription::PlayArea() const {
    constexpr float Lowest = -5;
    constexpr float Highest = 20;
    // Size.y spans z here. A Size of 60 by 60 gives -30 to 30 in x and z, with the same heights
    // for every map.
    return {{-Size.x / 2, Lowest, -Size.y / 2}, {Size.x / 2, Highest, Size.y / 2}};
}

const MapSite* MapDescription::FindSite(std::string_view letter) const {
    // Compares the whole letter exactly, case included. The result points into Markers.Sites, so
    // it must not be kept past a change to that list or the end of the description; null means
    // there is no such site.
    const auto site = std::ranges::find(Markers.Sites, letter, &MapSite::Letter);
    return site == Markers.Sites.end() ? nullptr : &*site;
}

const MapShoppingZone* MapDescription::FindShoppingZone(MapTeam team) const {
    // The first zone listed for the team wins, and later ones for it are not reached. The pointer
    // lives as long as one from FindSite.
    const auto zone = std::ranges::find(Markers.ShoppingZones, team, &MapShoppingZone::Team);
    return zone == Markers.ShoppingZones.end() ? nullptr : &*zone;
}

namespace MapFormat {

MapDescription Parse(std::string_view json, std::string_view name) {
    try {
        // A member that the records don't know is an error, so a misspelt field is reported
        // instead of being passed over.
        MapDescription map = FromJson<MapDescription>(json, {.RejectUnknownMembers = true});
        Checker(map).Run();
        return map;
    } catch (const std::exception& error) {
        // Decoding errors and Checker's own both end here, which gives callers one exception type
        // and puts the map's name in front once.
        throw MapFormatError(fmt::format("Map {}: {}", name, error.what()));
    }
}

bool Exists(std::string_view name) {
    // The name is tested first, so an odd one gives false without a look at the assets; Load
    // throws for the same name.
    return IsPlainName(name) && Assets::Exists(fmt::format("maps/{}.json", name));
}

MapDescription Load(std::string_view name) {
    if (!IsPlainName(name)) {
        throw MapFormatError(fmt::format("Map {}: is not a map's name", name));
    }
    std::string text;
    try {
        text = Assets::Read(fmt::format("maps/{}.json", name));
    } catch (const FileError& error) {
        throw MapFormatError(fmt::format("Map {}: {}", name, error.what()));
    }
    // Parse has already named the map in its messages, so its errors leave Load unchanged.
    MapDescription map = Parse(text, name);
    // The file's name and the Name inside must agree exactly: a de_port.json that calls itself
    // "de_oldtown" is refused. A copied map therefore needs its Name changed too.
    if (map.Name != name) {
        throw MapFormatError(fmt::format("Map {}: Name: is \"{}\", not the file's name", name, map.Name));
    }
    return map;
}

Color ParseColor(std::string_view text) {
    // The length is tested before text[0] is read, so empty text is harmless. Seven characters
    // leave six hex digits, which make the three bytes indexed below; short forms such as "#FFF"
    // are refused.
    const std::optional<Bytes> bytes =
        text.size() == 7 && text[0] == '#' ? Strings::FromHex(text.substr(1)) : std::nullopt;
    if (!bytes) {
        throw std::invalid_argument(fmt::format("\"{}\" is no colour of the form #RRGGBB", text));
    }
    // Red goes to the highest byte: "#FFC233" gives FF, C2 and 33, which join again to 0xFFC233.
    return Color::Hex(std::uint32_t{(*bytes)[0]} << 16 | std::uint32_t{(*bytes)[1]} << 8 | (*bytes)[2]);
}

} // namespace MapFormat
} // namespace kovar
