/*
 * Tests the reader of JSON map descriptions: the values it yields for a good map, the message it
 * gives for a bad one and the names it accepts for a stored one. The parsing tests build their
 * text from one small valid map with a piece spliced in, so that a refusal can be traced to that
 * piece. The loading test goes through the named maps instead and checks that the existence query
 * and the load agree.
 */
#include "match/bots/map_description.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;

/// A small map that reads, into which each case splices one fault.
std::string SmallMap(std::string_view extra = "", std::string_view material = "ground") {
    // Doubled braces come out of the format as single ones. The first {} takes the material and
    // the last {} the extra text, which follows a complete member and so has to begin with its own
    // comma.
    return fmt::format(R"({{
        "Name": "small", "Size": [20, 20],
        "Materials": {{"ground": {{"Surface": "paving", "Tint": "#C0B090"}}}},
        "Boxes": [{{"Material": "{}", "Center": [0, -0.25, 0], "Size": [20, 0.5, 20]}}],
        "Skyline": {{"Materials": ["ground"]}}
        {}
    }})",
                       material, extra);
}

TEST(MapFormat, ReadsWhatAPersonWrites) {
    const MapDescription map = MapFormat::Parse(SmallMap(R"(,
        "Markers": {"Spawns": [{"Team": "Defenders", "Yaw": 90, "Points": [[1, 0, 2]]}],
                    "Sites": [{"Letter": "A", "PlantingZone": {"Center": [5, 1, 5], "Size": [4, 2, 4], "Yaw": 90}}]})"),
                                                "small");
    EXPECT_EQ(map.Boxes.at(0).Size, Vec3(20, 0.5f, 20));
    ASSERT_EQ(map.Markers.Spawns.size(), 1u);
    EXPECT_EQ(ToPlayerTeam(map.Markers.Spawns[0].Team), PlayerTeam::RizuruvTerrorist);
    // The zone spans 3 to 7 in x and z and 0 to 2 in y; its footprint is square, so the yaw of 90
    // leaves these bounds as they are. A height of 2.5 is therefore outside.
    const MapVolume& zone = map.FindSite("A")->PlantingZone;
    EXPECT_TRUE(zone.Contains({6.9f, 0.5f, 5.5f}));
    EXPECT_FALSE(zone.Contains({5, 2.5f, 5}));
    // From x = 6 the nearest side is x = 7, hence a depth of 1. The point lies on the bottom face,
    // so the height does not enter into the depth.
    EXPECT_NEAR(zone.Depth({6, 0, 5}), 1, 1e-5f);
    EXPECT_EQ(map.PlayArea().Center().x, 0);
    EXPECT_EQ(MapFormat::ParseColor(map.Materials.at("ground").Tint), Color::Hex(0xC0B090));
}

// A bad file is refused with the map's name, where the fault is and why.
TEST(MapFormat, RefusesABadFileWithItsNameAndTheReason) {
    // Each reason is a part of the message, mostly the path to the faulty value. The rows that add
    // "Boxes" or "Size" repeat a key the small map already has, and expect the repeated value to
    // be the one that is checked.
    const struct {
        std::string Json;
        std::string Reason;
    } cases[] = {
        {"{", "small"},
        {SmallMap(R"(, "Boxs": [])"), "Boxs"},
        {SmallMap("", "marble"), "Boxes[0].Material: names the material \"marble\""},
        {SmallMap(R"(, "Props": [{"Kind": "piano", "At": [0, 0, 0]}])"), "Props[0].Kind: \"piano\" is no prop"},
        {SmallMap(R"(, "Walls": [{"Material": "ground", "Points": [[0, 0]]}])"), "Walls[0].Points"},
        {SmallMap(R"(, "Ramps": [{"Material": "ground", "From": [0, 1, 0], "To": [4, 0, 0]}])"), "Ramps[0]"},
        {SmallMap(R"(, "Letters": [{"Letter": "Q", "At": [0, 1, 0]}])"), "Letters[0].Letter"},
        {SmallMap(R"(, "Light": {"Fog": {"Tint": "blue"}})"), "Light.Fog.Tint: \"blue\" is no colour"},
        {SmallMap(R"(, "Light": {"Fog": {"Tint": "#C0B09G"}})"), "\"#C0B09G\" is no colour"},
        {SmallMap(R"(, "Markers": {"DefencePoints": [{"Stage": 1}]})"), "DefencePoints[0].Stage"},
        {SmallMap(R"(, "Markers": {"DefencePoints": [{"Site": "B"}]})"), "the site \"B\""},
        {SmallMap(R"(, "Markers": {"Sites": [{"Letter": "A"}, {"Letter": "A"}]})"), "Sites[1].Letter"},
        {SmallMap(R"(, "Markers": {"Spawns": [{"Team": "Spectators"}]})"), "Spawns[0].Team"},
        {SmallMap(R"(, "Boxes": [{"Material": "ground", "Center": [0, 1e9, 0]}])"), "outside the world"},
        {SmallMap(R"(, "Size": [0, 20])"), "Size: must be from 0.01"},
        {SmallMap(R"(, "Ramps": [{"Material": "ground", "From": [0, 0, 0], "To": [4, 0, 0]}])"), "above its Floor"},
        {SmallMap(R"(, "Buildings": [{"Material": "ground", "Size": [8, 300, 8]}])"), "Buildings[0].Size"},
    };
    for (const auto& [json, reason] : cases) {
        try {
            MapFormat::Parse(json, "small");
            // This records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << json;
        } catch (const MapFormatError& error) {
            // The prefix is checked for each case, including the cut-off JSON, whose own reason is
            // no more than the map's name.
            EXPECT_THAT(error.what(), HasSubstr("Map small: ")) << json;
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
}

TEST(MapFormat, LoadsByPlainNameOnly) {
    const TestEngine engine;
    EXPECT_TRUE(MapFormat::Exists("de_newmap"));
    EXPECT_EQ(MapFormat::Load("de_newmap").Name, "de_newmap");
    // A way out of the folder, a path with a folder in it, an empty name, and a plain name that no
    // map has. The query answers false where the load throws.
    for (const std::string_view name : {"../config", "maps/de_newmap", "", "de_nowhere"}) {
        EXPECT_FALSE(MapFormat::Exists(name)) << name;
        EXPECT_THROW(MapFormat::Load(name), MapFormatError) << name;
    }
}

} // namespace
} // namespace kovar
