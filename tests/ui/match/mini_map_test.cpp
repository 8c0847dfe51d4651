#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "match/bots/player_map_registry.h"
#include "support/armed_match.h"
#include "support/hud_on_client.h"
#include "support/ui_driver.h"
#include "ui/match/mini_map.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// Alice attacks, and her HUD's minimap shows Bob, who defends, and Ann, a bot of her own side.
class MiniMapTest : public testing::Test {
protected:
    ArmedMatch _armed;
    MatchFixture& _match = _armed.Match;
    MatchPlayer& _ann = _match.AddBot(0);
    HudOnClient _alice{*_armed.Alice.Peer, _armed.Alice.Id};
    UiDriver _ui{*_armed.Alice.Peer};
    MiniMap* _map = nullptr;

    void SetUp() override {
        _map = &_ui.Get<MiniMap>("HUD/Minimap");
        // Alice looks along +x.
        _armed.Place(_armed.Alice, {0, 0, 0}, 90, false);
        _armed.Place(_ann, {0, 0, -30}, 0, false);
        Look();
    }
    void Look() {
        _match.World.RunSeconds(0.3);
        _alice.Client.MakeCurrent();
    }
    MiniMapPlayerMarker& MarkerOf(const MatchPlayer& player) {
        for (const MiniMapEntry& entry : _map->entries) {
            const auto* shown = std::get_if<MiniMapPlayerEntry>(&entry);
            if (shown && shown->Player && shown->Player->GetEntity().Id() == player.Id) {
                return *shown->Marker;
            }
        }
        throw std::runtime_error("no marker");
    }
    Vec2 At(const MiniMapPlayerMarker& marker) { return marker.rect->AnchoredPosition(); }
};

TEST_F(MiniMapTest, AheadIsUpInsideTheVisionRadiusAndFartherPlayersTurnIntoArrowsOnTheRim) {
    ASSERT_TRUE(_map->localPlayerEntry);
    EXPECT_FLOAT_EQ(_map->VisionRadius(), _map->targetScale * 0.45f);
    const float radius = _map->MapRadius();
    ASSERT_GT(radius, 0);
    // The picture turns with her facing: +x is up.
    EXPECT_NEAR(EulerAngles(_map->textureAxisRect->Object().LocalRotation()).z, 90, 0.5f);

    struct Case {
        float Distance;
        MiniMapPlayerMarker::Modes Mode;
        float Radius;
    };
    const float vision = _map->VisionRadius();
    for (const Case& c : {Case{vision / 2, MiniMapPlayerMarker::Modes::Enemy, radius / 2},
                          Case{vision, MiniMapPlayerMarker::Modes::Enemy, radius},
                          Case{vision + 3, MiniMapPlayerMarker::Modes::Far, radius}}) {
        // Bob faces her from straight ahead, and she sees him.
        _armed.Place(_armed.Bob, {c.Distance, 0, 0}, -90, false);
        Look();
        MiniMapPlayerMarker& bob = MarkerOf(_armed.Bob);
        EXPECT_TRUE(bob.Displayed()) << c.Distance;
        EXPECT_EQ(bob.Mode(), c.Mode) << c.Distance;
        EXPECT_EQ(bob.ColorOption(), MiniMapPlayerMarker::ColorOptions::Enemy);
        EXPECT_NEAR(At(bob).x, 0, 0.5f) << c.Distance;
        EXPECT_NEAR(At(bob).y, c.Radius, 0.5f) << c.Distance;
        EXPECT_NEAR(bob.Rotation(), 0, 0.5f);
    }

    // To her right, far off: on the rim at the right, the arrow turned to point there.
    _armed.Place(_armed.Bob, {0, 0, -40}, 0, false);
    Look();
    MiniMapPlayerMarker& bob = MarkerOf(_armed.Bob);
    EXPECT_NEAR(At(bob).x, radius, 0.5f);
    EXPECT_NEAR(At(bob).y, 0, 0.5f);
    EXPECT_NEAR(bob.Rotation(), -90, 0.5f);
}

TEST_F(MiniMapTest, AnUnseenEnemyIsHiddenEvenCloseByWhileATeammateAlwaysShows) {
    // Bob, behind her and facing away, is seen by nobody of her side.
    _armed.Place(_armed.Bob, {-5, 0, 0}, -90, false);
    Look();
    EXPECT_FALSE(MarkerOf(_armed.Bob).Displayed());
    // Ann, far behind and never seen by an enemy, shows in her side's colour.
    MiniMapPlayerMarker& ann = MarkerOf(_ann);
    EXPECT_TRUE(ann.Displayed());
    EXPECT_EQ(ann.ColorOption(), MiniMapPlayerMarker::ColorOptions::T);
    EXPECT_EQ(ann.Mode(), MiniMapPlayerMarker::Modes::Far);

    // Objectives: each keeps its own marker, the one without a hint shows no label.
    const auto objective = [](std::string hint, Vec3 at) {
        return Handle<SceneObject>(&Instantiate([hint, at](SceneObject& root) {
            root.SetPose(at, Quat());
            root.Add<ObjectiveMapRegistry>().hintText = hint;
        }));
    };
    const std::size_t before = _map->entries.size();
    const Handle<SceneObject> a = objective("A", {0, 0, 60});
    const Handle<SceneObject> plain = objective("", {6, 0, 0});
    Look();
    ASSERT_EQ(_map->entries.size(), before + 2);
    const MiniMapEntry& siteA = _map->entries[before];
    MiniMapObjectiveMarker& markerA = *std::get<MiniMapObjectiveEntry>(siteA).Marker;
    EXPECT_TRUE(markerA.hintLabel->Object().IsActiveSelf());
    // Far to her left: on the rim.
    EXPECT_NEAR(markerA.rect->AnchoredPosition().x, -_map->MapRadius(), 0.5f);
    MiniMapObjectiveMarker& markerPlain = *std::get<MiniMapObjectiveEntry>(_map->entries[before + 1]).Marker;
    EXPECT_FALSE(markerPlain.hintLabel->Object().IsActiveSelf());
    const Handle<SceneObject> plainMarker(&markerPlain.Object());
    Destroy(a);
    Look();
    ASSERT_EQ(_map->entries.size(), before + 1);
    EXPECT_EQ(std::get<MiniMapObjectiveEntry>(_map->entries[before]).Objective.Get(),
              plain->GetComponent<ObjectiveMapRegistry>().Get());
    EXPECT_TRUE(plainMarker);
}

} // namespace
} // namespace kovar
