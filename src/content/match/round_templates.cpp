/*
 * Assembles the scene objects of a bomb round: the round controller, the planted bomb, the dropped
 * bomb and the parts that each player gets. One model serves the bomb on a back, on the ground and
 * when planted. Components are added first and then handed to one another, so a component has to
 * exist before the line that passes it on.
 */
#include "content/match/round_templates.h"

#include "content/screens/hud_screen.h"
#include "engine/net/entity.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quad_renderer.h"
#include "foundation/toolkit/trigger_detector.h"
#include "match/bots/bots_factory.h"
#include "match/connection/afk_kicker.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/round/bomb.h"
#include "match/gameplay/round/bomb_explosion_controller.h"
#include "match/gameplay/round/bomb_flare_blinker.h"
#include "match/gameplay/round/bomb_picker.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/game_mode_bomb_defuse_sounds.h"
#include "match/gameplay/round/pickable_bomb.h"
#include "match/gameplay/round/player_defusing_bomb.h"
#include "match/gameplay/round/player_planting_bomb.h"
#include "match/gameplay/round/player_score_controller.h"

namespace kovar {
namespace {

/// Anyone within a few metres dies; the blast fades out over its reach.
constexpr float BlastRadius = 12;
/// Half the reach of the dropped bomb's touch on each side, before it grows for the bots.
constexpr float PickUpSize = 1.2f;

} // namespace

void AddBombModel(SceneObject& parent) {
    MeshBuilder bomb;
    // The model's origin is the middle of its underside: the block is 0.12 high with its centre at
    // 0.06, so it spans 0 to 0.12 and rests on whatever ground its parent stands on. The keypad
    // and the light start at that top face.
    bomb.Paint(Color::Hex(0x6B5A3A)).Box({0, 0.06f, 0}, {0.32f, 0.12f, 0.2f}, 0.01f);
    bomb.Paint(Color::Hex(0x2A2A2A)).Box({0.04f, 0.125f, 0}, {0.14f, 0.01f, 0.1f});
    bomb.Paint(Color::Hex(0xB02020)).Smooth().Cylinder({-0.1f, 0.12f, 0}, {-0.1f, 0.14f, 0}, 0.015f, 8);
    AddMesh(parent, bomb.Build());
}

void AddRoundParts(SceneObject& root, PlayerAccessPoint& access) {
    auto& picker = root.Add<BombPicker>();
    // Below what the network keeps at the drawn pose.
    const Handle<SceneObject> visual = root.FindChild("Visual");
    // AddViewParts looks this child up by the name "Backpack" under the entity's visual, so it
    // finds the bomb only if this has run before it and the name is kept. A root with no "Visual"
    // child carries the backpack itself.
    SceneObject& backpack = (visual ? *visual : root).AddChild("Backpack");
    backpack.SetLocalPosition({0, 1.15f, -0.22f});
    // Stands the flat block on edge, so that its 0.12 thickness runs from front to back.
    backpack.SetLocalRotation(Euler(90, 0, 0));
    AddBombModel(backpack);
    picker.backpack = backpack;
    access.BombPicker = picker;
    auto& planter = root.Add<PlayerPlantingBomb>();
    // The planter and the access point share the one picker, so both see the same carried bomb.
    planter._bombPicker = picker;
    access.PlayerPlantingBomb = planter;
    root.Add<PlayerDefusingBomb>();
    root.Add<PlayerScoreController>();
}

void BuildRoundController(SceneObject& root) {
    root.Add<net::Entity>();
    auto& controller = root.Add<GameModeBombDefuseController>();
    // The sounds are the only part here that is handed the controller.
    root.Add<GameModeBombDefuseSounds>().gameModeBombDefuseController = controller;
    root.Add<AFKKicker>();
    root.Add<BotsFactory>();
}

void BuildPlantedBomb(SceneObject& root) {
    root.Add<net::Entity>().Visual = root.AddChild("Visual");
    root.Add<BombRegistry>();
    auto& bomb = root.Add<Bomb>();
    bomb._model = root.AddChild("Model");
    AddBombModel(*bomb._model);
    bomb.minBeepDelay = 0.1f;

    SceneObject& flare = root.AddChild("Flare");
    flare.SetLocalPosition({0, 0.15f, 0});
    auto& lamp = flare.Add<LensFlare>();
    lamp.Tint = Color::Hex(0xFF3020);
    // The blinker's brightness runs from 15 to 40: a spark of 15 to 40 cm.
    lamp.Size = 0.01f;
    auto& blinker = flare.Add<BombFlareBlinker>();
    blinker._lensFlare = lamp;
    bomb._bombFlareBlinker = blinker;

    // The controller sits on the root and its volume, detector and particles on a child, so the
    // child can be inactive while the controller is not. With a reach of 12, a third is about 4 m,
    // and the damage curve is down to about half at 8 m.
    auto& explosion = root.Add<BombExplosionController>();
    SceneObject& blast = root.AddChild("Blast");
    auto& volume = blast.Add<SphereCollider>(BlastRadius);
    volume.SetTrigger(true);
    explosion._collider = volume;
    explosion._triggerDetector = blast.Add<TriggerDetector>();
    explosion._particleSystem = blast.Add<ParticleSystem>();
    // Certain death up to a third of the reach, then less and less.
    explosion._damageCurve =
        Curve::Linear({{.Time = 0, .Value = 1}, {.Time = 0.33f, .Value = 1}, {.Time = 1, .Value = 0}});
    // Switched off once its parts are in place, so the volume and the particles stay idle until
    // the child is activated.
    blast.SetActive(false);
    bomb._explosionController = explosion;
    AddBombTaskIcon(root, BombTaskVisibility::Modes::DefuseAlert);
}

void BuildDroppedBomb(SceneObject& root) {
    SceneObject& visual = root.AddChild("Visual");
    root.Add<net::Entity>().Visual = visual;
    AddBombModel(visual);
    root.Add<PickableBombRegistry>();
    // The second vector lifts the cube by half its size, so it stands on the ground, from 0 to 1.2
    // m, instead of being half buried.
    auto& volume = root.Add<BoxCollider>(Vec3(PickUpSize), Vec3(0, PickUpSize / 2, 0));
    volume.SetTrigger(true);
    root.Add<PickableBomb>().collider = volume;
    AddBombTaskIcon(root, BombTaskVisibility::Modes::BombPick);
}

} // namespace kovar
