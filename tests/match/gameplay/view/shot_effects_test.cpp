/*
 * Spawns pooled shot effects in a bare engine, plays guns' muzzle flashes there, and follows the
 * laser in a running two-player match. The fixture registers the effect templates and the shared
 * light stack first, since the tests spawn and play from them. Each test starts an effect, moves
 * time on through the engine, and then reads pool counts, light state or line points. Nothing
 * advances between two run calls, so checks in a row all see the same frame. The laser test builds
 * its own match, because the laser needs a player with a gun in hand.
 */
#include "content/models/weapon_models.h"
#include "engine/net/entity.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/resources.h"
#include "foundation/collections/single_object.h"
#include "foundation/injection/container.h"
#include "foundation/toolkit/transform_replicator.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/player_laser_aim_effect.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "support/armed_match.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

class ShotEffectsTest : public testing::Test {
protected:
    ShotEffectsTest() {
        ShotEffects::RegisterTemplates();
        // As the start-up does: the shot lights take turns through it.
        ContainerHolder::Container().RegisterSingleton<SingleObjectStack<DynamicLight>>();
    }

    // Being a member, it is built before the constructor's body, so the registrations there
    // already have an engine.
    TestEngine _engine;
};

// A firefight must not grow the scene: each effect goes back to its pool when it has played, and the next one of
// its kind reuses it, from its start.
TEST_F(ShotEffectsTest, EveryEffectReturnsToItsPoolAndIsReused) {
    // The counts below assume that a kind's pool is empty when its turn comes, so each path may
    // stand in this list only once.
    for (const std::string_view path : {ShotEffects::Tracer, ShotEffects::Impact, ShotEffects::ImpactEnemy,
                                        ShotEffects::Explosion, ShotEffects::FlashBurst}) {
        SCOPED_TRACE(path);
        SceneObject* first = ShotEffects::Spawn(path, {1, 2, 3});
        ASSERT_TRUE(first);
        // Spawned while the first still plays, so the pool has to make a second object. That is
        // why two are idle later.
        SceneObject* second = ShotEffects::Spawn(path, {0, 0, 0});
        EXPECT_NE(first, second) << "a playing effect is not taken";
        // Has to outlast the longest of the listed effects.
        _engine.RunSeconds(3.5);
        EXPECT_FALSE(first->IsActiveSelf());
        EXPECT_EQ(ShotEffects::Idle(path), 2);
        // With both idle, the one made first is taken. It must also be moved: it last stood at (1,
        // 2, 3).
        EXPECT_EQ(ShotEffects::Spawn(path, {4, 5, 6}), first);
        EXPECT_EQ(first->Position(), Vec3(4, 5, 6));
        EXPECT_EQ(ShotEffects::Idle(path), 1);
        _engine.RunSeconds(3.5);
    }
    // An unknown path gives null, not an empty effect.
    EXPECT_FALSE(ShotEffects::Spawn("Effects/Nothing", {}));
}

// Of the shots' lights only the newest shines; a gun that fires again becomes the newest. An explosion's light is its
// own. A gun at rest shows no flash.
TEST_F(ShotEffectsTest, OnlyTheNewestShotLightShines) {
    RegisterWeaponModels();
    const Template rifle = Resources::FindTemplate("Items/Weapons/weapon_clinker_tiger");
    const Handle<WeaponView> first = Instantiate(rifle).GetComponent<WeaponView>();
    const Handle<WeaponView> second = Instantiate(rifle, {1, 0, 0}, {}).GetComponent<WeaponView>();
    ASSERT_TRUE(first->MuzzleParticleSystem && second->MuzzleParticleSystem);
    // A light that is switched off and one that has faded to intensity 0 both count as dark.
    const auto shines = [](const Handle<WeaponView>& gun) {
        const Light& light = *gun->muzzleFlash()->FindChild("Light")->GetComponent<Light>();
        return light.IsActiveAndEnabled() && light.Intensity > 0;
    };
    // Frames pass before the first read, so a flash that started by itself would show in the
    // particle count.
    _engine.RunFrames(2);
    EXPECT_FALSE(shines(first) || shines(second));
    EXPECT_EQ(first->MuzzleParticleSystem->ParticleCount(), 0);

    ShotEffects::PlayWithChildren(*first->MuzzleParticleSystem);
    _engine.RunFrames(1);
    EXPECT_TRUE(shines(first));
    EXPECT_GT(first->MuzzleParticleSystem->ParticleCount(), 0);
    ShotEffects::PlayWithChildren(*second->MuzzleParticleSystem);
    // The blast comes after the second gun's flash. If its light took turns with the guns' lights,
    // it would be the newest and the second gun would go dark.
    SceneObject* blast = ShotEffects::Spawn(ShotEffects::Explosion, {2, 0, 0});
    _engine.RunFrames(1);
    EXPECT_FALSE(shines(first));
    EXPECT_TRUE(shines(second));
    EXPECT_TRUE(blast->FindChild("Light")->GetComponent<Light>()->IsActiveAndEnabled());
    _engine.RunSeconds(1);
    EXPECT_FALSE(shines(second)) << "the flash dies away";
    // The first gun was the older of the two, and playing it again must put it back on top.
    ShotEffects::PlayWithChildren(*first->MuzzleParticleSystem);
    _engine.RunFrames(1);
    EXPECT_TRUE(shines(first));
    EXPECT_FALSE(shines(second));
}

// The shot runs 64 along z with x and y fixed, so z alone tells how far the tracer has come.
TEST_F(ShotEffectsTest, ATracerRunsFromTheMuzzleToTheHitAndEnds) {
    SceneObject* tracer = ShotEffects::SpawnTracer(ShotEffects::Tracer, {0, 1, 0}, {0, 1, 64});
    ASSERT_TRUE(tracer);
    const auto line = tracer->GetComponent<LineRenderer>();
    float lastHead = 0;
    bool sawMiddle = false;
    // The condition runs again as the engine advances, so the checks inside it follow the whole
    // flight. It fails if the tracer is still active at the time limit.
    ASSERT_TRUE(_engine.RunUntil(
        [&] {
            if (tracer->IsActiveSelf()) {
                const float head = line->Points[1].z;
                EXPECT_GE(head, lastHead);
                EXPECT_LE(head, 64);
                // Points[0] is the tail and Points[1] the head. The streak is at most 6 long, with
                // a little room for rounding.
                EXPECT_LE(line->Points[1].z - line->Points[0].z, 6.001f);
                // Without this, a tracer that jumped straight from 0 to 64 would pass. A head at
                // 30 counts as the middle, one at 5 or 60 does not.
                sawMiddle = sawMiddle || (head > 10 && head < 54);
                lastHead = head;
            }
            return !tracer->IsActiveSelf();
        },
        1));
    EXPECT_TRUE(sawMiddle);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

// Given a line, the laser runs from the muzzle of the gun in hand to the crosshair's point, and goes while the gun
// is reloaded.
TEST(PlayerLaserAimTest, TheLaserRunsFromTheMuzzleToTheCrosshairAndHidesWhileReloading) {
    ArmedMatch armed;
    MatchPlayer& alice = armed.Alice;
    SceneObject& root = ArmedMatch::EntityOn(*alice.Peer, alice).Object();
    auto& laser = *root.GetComponent<PlayerLaserAimEffect>();
    EXPECT_FALSE(laser._lineRenderer) << "no line unless the scene gives one";
    SceneObject& line = SceneObject::Create("Laser");
    laser._lineRenderer = line.Add<LineRenderer>();
    laser._transformReplicator = line.Add<TransformReplicator>();
    laser._transformReplicator->SetTarget(line);
    const Vec3 target = root.Position() + Vec3(0, 1.5f, 20);
    laser.OnCrosshairUpdate({.WorldPosition = target});
    armed.Match.World.RunSeconds(0.2);
    ASSERT_TRUE(laser._lineRenderer->IsEnabled());
    const Handle<WeaponView> pistol = root.FindChild("SecondaryWeapon")->GetComponent<PlayerGunWeaponView>()->view;
    ASSERT_TRUE(pistol);
    EXPECT_LT(glm::distance(line.Position(), pistol->_pointMuzzle->Position()), 0.05f);
    // The line's points are local to its object, so the end is brought into world space before it
    // is compared.
    EXPECT_LT(glm::distance(line.TransformPoint(laser._lineRenderer->Points[1]), target), 0.05f);

    // Rounds are spent first, so that the magazine has room for a reload.
    armed.ShootAtBob(2);
    // Shooting steps the whole match, so Alice's peer is made current again before her kit is
    // used.
    On(*alice.Peer);
    PlayerWeaponSlot& slot = *ArmedMatch::Kit(*alice.Peer, alice).secondaryWeapon();
    ArmedMatch::Kit(*alice.Peer, alice).TryReload(slot.Now());
    ASSERT_TRUE(slot.ReloadingInProgress(slot.Now()));
    // Only Alice's engine runs this frame, so the laser must hide on her own client's knowledge of
    // the reload, without a word from the server.
    alice.Peer->RunFrames(1);
    EXPECT_FALSE(laser._lineRenderer->IsEnabled());
    // The test made this object in her scene, so the test removes it.
    Destroy(line);
}

} // namespace
} // namespace kovar
