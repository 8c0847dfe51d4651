/*
 * Builds every character and clothing item out of code: coloured, skinned meshes modelled in
 * metres around the skeleton's rest pose. An item id such as "t_head_drifter" carries all that the
 * mesh depends on; BuildCharacterItemMesh splits it, looks up the outfit's palette and hands both
 * to the head, torso or legs builder of the team. Those builders draw into one MeshBuilder, whose
 * bone, paint, gloss, glow and shading stay set from one shape to the next, so the order of the
 * calls matters. ItemMesh keeps one mesh for each id, shared by whole characters and by the
 * single-item templates. Bone numbers in the vertices are CharacterBone values, so that enum, the
 * bind poses and the skeleton's list of bones must keep the same order.
 */
#include "content/models/character_models.h"

#include "content/models/skeleton.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"

#include <fmt/format.h>

#include <map>

namespace kovar {
namespace {

using enum CharacterBone;

constexpr Color Attackers = Color::Hex(0xCD6527);
constexpr Color Defenders = Color::Hex(0x276BCE);
constexpr Color Gold = Color::Hex(0xE8B64A);
constexpr Color Steel = Color::Hex(0x3C4349);

// Scales the three colour channels and leaves alpha as it is. Nothing is clamped; the factors used
// here lie between 0.8 and 0.92, so they only darken.
Color Shade(Color color, float factor) {
    return {color.R * factor, color.G * factor, color.B * factor, color.A};
}

/// The look of one outfit. A team's items share a silhouette; the items of one name share a palette.
struct Outfit {
    // Worn differently by the teams: attackers have it on body and trousers, defenders on the
    // plate carrier, shoulder pads and knee pads, over clothes in Second.
    Color Cloth;
    Color Second;
    Color Skin;
    /// The team's colour, where it shows.
    Color Team;
    /// How much finery: 0 plain, 1 a little trim, 2 gold and glow.
    int Finery = 0;
};

// Made on the first call and kept. The transparent comparison lets a string_view be looked up
// without making a string. Keys are sorted, so begin() is "alpine" and not the first entry written
// below, which matters to the fallback in BuildCharacterItemMesh.
const std::map<std::string, Outfit, std::less<>>& Outfits() {
    static const std::map<std::string, Outfit, std::less<>> outfits{
        {"drifter", {Color::Hex(0x8A7357), Color::Hex(0x5A4C3C), Color::Hex(0xC98E6B), Attackers}},
        {"dockhand", {Color::Hex(0x5B6B4E), Color::Hex(0x3F3A33), Color::Hex(0xA8714F), Attackers}},
        {"nomad", {Color::Hex(0xC8A877), Color::Hex(0x7D5A3A), Color::Hex(0x8C5B3E), Attackers}},
        {"welder", {Color::Hex(0x4A4440), Color::Hex(0x6E3B22), Color::Hex(0xD9A07E), Attackers, 1}},
        {"warlord", {Color::Hex(0x2A2624), Color::Hex(0x7A1E1A), Color::Hex(0xB67A58), Attackers, 2}},
        {"patrol", {Color::Hex(0x4C5A68), Color::Hex(0x2F3843), Color::Hex(0xD9A07E), Defenders}},
        {"ranger", {Color::Hex(0x6B6A4C), Color::Hex(0x45463A), Color::Hex(0xB88262), Defenders}},
        {"alpine", {Color::Hex(0xD8DDE2), Color::Hex(0x8C98A4), Color::Hex(0xE0AE8C), Defenders}},
        {"nightwatch", {Color::Hex(0x262B33), Color::Hex(0x15181C), Color::Hex(0x9A6A4C), Defenders, 1}},
        {"vanguard", {Color::Hex(0x2E3C52), Color::Hex(0x9AA6B2), Color::Hex(0xCF9A78), Defenders, 2}},
    };
    return outfits;
}

// Gives the joint's place in the rest pose, in the same space as the absolute coordinates used for
// torsos and pelvis: y is up from the floor, z points forward, and the left side has negative x.
Vec3 At(CharacterBone bone) {
    return RestOf(bone).Position;
}

// A ring of a loft that follows one bone alone. Use Joint where the surface has to bend between
// two bones.
LoftSection Section(Vec3 center, Vec2 size, CharacterBone bone, float roundness = 0.6f) {
    return {.Center = center, .Size = size, .Roundness = roundness, .Bone = static_cast<int>(bone)};
}

// A ring shared by two bones, so the surface bends there instead of breaking. The optional last
// argument is the second bone's share, whereas in Section the same place holds the roundness; here
// roundness is fixed at 0.8.
LoftSection Joint(Vec3 center, Vec2 size, CharacterBone first, CharacterBone second, float share = 0.5f) {
    return {.Center = center,
            .Size = size,
            .Roundness = 0.8f,
            .Bone = static_cast<int>(first),
            .SecondBone = static_cast<int>(second),
            .SecondBoneShare = share};
}

/// A sleeve or a trouser leg through three joints, bending at the middle one.
void Limb3(MeshBuilder& mesh, CharacterBone upper, CharacterBone lower, CharacterBone end, Vec2 top, Vec2 middle,
           Vec2 bottom) {
    const Vec3 a = At(upper);
    const Vec3 b = At(lower);
    const Vec3 c = At(end);
    // Only the ring at the middle joint is shared by two bones; the others are rigid, which keeps
    // the bend at the elbow or knee. The ring at 80% of the upper part takes the mean of its
    // neighbours: for a sleeve of 0.105 by 0.11 and an elbow of 0.085 by 0.09 that is 0.095 by
    // 0.1. The last ring stops 12% short of the end joint and follows the lower bone, so turning a
    // hand or foot does not twist the cuff.
    mesh.Loft({Section(a + Vec3(0, 0.02f, 0), top * 0.9f, upper, 0.9f), Section(a + (b - a) * 0.3f, top, upper),
               Section(a + (b - a) * 0.8f, (top + middle) * 0.5f, upper), Joint(b, middle, upper, lower),
               Section(b + (c - b) * 0.25f, middle * 1.04f, lower), Section(c + (b - c) * 0.12f, bottom, lower, 0.7f)},
              10);
}

// Heads

void Face(MeshBuilder& mesh, const Outfit& look, bool covered) {
    const Vec3 head = At(Head);
    // The neck starts at 1.48 m, below the torso's top ring at 1.52 m. The 4 cm of overlap hides
    // the seam between head and torso, which are separate items.
    mesh.Bone(static_cast<int>(Neck)).Paint(look.Skin).Smooth();
    mesh.Loft({Section({0, 1.48f, 0}, {0.12f, 0.12f}, Neck, 1), Section({0, 1.6f, 0.01f}, {0.11f, 0.115f}, Neck, 1)});
    mesh.Bone(static_cast<int>(Head)).Paint(look.Skin);
    mesh.Sphere(head + Vec3(0, 0.1f, 0), {0.096f, 0.118f, 0.108f}, 12);
    // Jaw and chin, a little forward, so the face reads from the side.
    mesh.Limb(head + Vec3(0, 0.07f, 0.03f), head + Vec3(0, 0.0f, 0.07f), {0.15f, 0.1f}, {0.08f, 0.06f}, 0.02f);
    // Nose, eyes and brows are left out when the style covers the face, as they would poke through
    // a mask or wrap. The skull, jaw and ears are made in either case.
    if (!covered) {
        mesh.Flat().Box(head + Vec3(0, 0.1f, 0.11f), {0.025f, 0.045f, 0.03f}, 0.008f);
        mesh.Paint(Color::Hex(0x1B1F24));
        // The callback describes the shape at positive x only and ignores its argument; BothSides
        // supplies the pair. Shapes on the middle line must stay outside such a callback.
        mesh.BothSides([&](int) { mesh.Box(head + Vec3(0.038f, 0.125f, 0.095f), {0.022f, 0.012f, 0.01f}); });
        mesh.Paint(Shade(look.Skin, 0.8f));
        mesh.Box(head + Vec3(0, 0.145f, 0.098f), {0.07f, 0.012f, 0.012f}, 0.004f);
    }
    mesh.Paint(Shade(look.Skin, 0.9f)).Smooth();
    mesh.BothSides([&](int) { mesh.Sphere(head + Vec3(0.097f, 0.1f, -0.005f), {0.015f, 0.03f, 0.022f}, 6); });
}

// Follows whichever bone the caller has set. The lenses reach from 0.01 to 0.02 in front of the
// given point while the frame ends at 0.015, so they stand 5 mm proud of it and are not buried.
void Goggles(MeshBuilder& mesh, Vec3 at, Color frame, Color lens, float glow) {
    mesh.Paint(frame).Flat().Box(at, {0.16f, 0.045f, 0.03f}, 0.01f);
    mesh.Paint(lens).Gloss(0.9f).Glow(glow);
    mesh.BothSides([&](int) { mesh.Box(at + Vec3(0.04f, 0, 0.015f), {0.05f, 0.032f, 0.01f}, 0.006f); });
    // Gloss and glow outlast the shape they were set for. Without this reset, whatever is drawn
    // next would shine like the lens.
    mesh.Gloss(0).Glow(0);
}

/// Attackers' heads are soft: caps, wraps and masks, no helmets.
void AttackerHead(MeshBuilder& mesh, std::string_view style, const Outfit& look) {
    const Vec3 head = At(Head);
    // These styles bring their own cover for the face. The list must match the branches below: a
    // covering style missing here would get a nose and eyes under its mask.
    const bool covered = style == "welder" || style == "nomad" || style == "warlord";
    Face(mesh, look, covered);
    mesh.Bone(static_cast<int>(Head));
    if (style == "drifter") {
        mesh.Paint(look.Team).Smooth().Sphere(head + Vec3(0, 0.15f, -0.005f), {0.104f, 0.07f, 0.114f}, 12);
        mesh.Paint(Shade(look.Team, 0.8f)).Flat();
        // The peak is drawn at the origin of a moved and turned frame, so it tilts about its own
        // centre and not about the character's feet. Pop must follow, or all later shapes would
        // inherit the tilt.
        mesh.Push().Move(head + Vec3(0, 0.155f, 0.12f)).Turn(-8, 0, 0).Box({}, {0.17f, 0.016f, 0.1f}, 0.006f).Pop();
    } else if (style == "dockhand") {
        mesh.Paint(look.Second).Smooth().Sphere(head + Vec3(0, 0.16f, -0.01f), {0.106f, 0.085f, 0.114f}, 12);
        mesh.Paint(look.Team).Cylinder(head + Vec3(0, 0.12f, -0.01f), head + Vec3(0, 0.155f, -0.01f), 0.108f, 14);
        mesh.Paint(look.Second).Sphere(head + Vec3(0, 0.245f, -0.01f), 0.025f, 6);
    } else if (style == "nomad") {
        mesh.Paint(look.Cloth).Smooth().Sphere(head + Vec3(0, 0.12f, -0.015f), {0.118f, 0.135f, 0.125f}, 12);
        mesh.Paint(look.Team).Loft({Section(head + Vec3(0, -0.02f, 0.02f), {0.2f, 0.19f}, Head, 1),
                                    Section(head + Vec3(0, 0.05f, 0.03f), {0.21f, 0.2f}, Head, 1),
                                    Section(head + Vec3(0, 0.11f, 0.02f), {0.205f, 0.2f}, Head, 1)},
                                   12);
        Goggles(mesh, head + Vec3(0, 0.13f, 0.1f), Color::Hex(0x3A2E24), Color::Hex(0x6FA0B0), 0);
        // A tail of cloth down the back breaks the outline.
        mesh.Paint(look.Cloth)
            .Limb(head + Vec3(0, 0.1f, -0.11f), head + Vec3(0, -0.12f, -0.16f), {0.12f, 0.03f}, {0.08f, 0.02f}, 0.01f);
    } else if (style == "welder") {
        mesh.Paint(look.Second).Smooth().Sphere(head + Vec3(0, 0.15f, -0.01f), {0.108f, 0.08f, 0.116f}, 12);
        mesh.Paint(Color::Hex(0x33302C)).Flat();
        mesh.Push().Move(head + Vec3(0, 0.1f, 0.1f)).Turn(-6, 0, 0).Box({}, {0.2f, 0.2f, 0.05f}, 0.02f).Pop();
        mesh.Paint(look.Team).Box(head + Vec3(0, 0.2f, 0.08f), {0.2f, 0.025f, 0.05f}, 0.008f);
        mesh.Paint(Color::Hex(0x2B6E5A)).Gloss(0.9f).Glow(0.15f);
        mesh.Box(head + Vec3(0, 0.125f, 0.128f), {0.11f, 0.035f, 0.01f}, 0.005f);
        mesh.Gloss(0).Glow(0);
    } else {
        // A beret, a face wrap and a scarf of rank.
        mesh.Paint(look.Second).Smooth().Push().Move(head + Vec3(0.02f, 0.19f, -0.01f)).Turn(0, 0, -10);
        mesh.Sphere({}, {0.125f, 0.04f, 0.12f}, 12).Pop();
        mesh.Paint(Gold).Gloss(0.8f).Flat().Box(head + Vec3(-0.06f, 0.2f, 0.09f), {0.03f, 0.03f, 0.012f}, 0.006f);
        mesh.Gloss(0).Paint(look.Cloth).Smooth();
        mesh.Loft({Section(head + Vec3(0, -0.02f, 0.02f), {0.2f, 0.19f}, Head, 1),
                   Section(head + Vec3(0, 0.1f, 0.03f), {0.205f, 0.2f}, Head, 1)},
                  12);
        mesh.Paint(Color::Hex(0x1B1F24)).Flat();
        // Face left the eyes out for this covered style, so they are drawn again here, 5 mm
        // further forward than Face puts them, to show in front of the wrap.
        mesh.BothSides([&](int) { mesh.Box(head + Vec3(0.038f, 0.128f, 0.1f), {0.026f, 0.014f, 0.01f}); });
        mesh.Paint(look.Team).Glow(0.2f);
        mesh.Box(head + Vec3(0, 0.1f, 0.128f), {0.1f, 0.012f, 0.008f});
        mesh.Glow(0);
    }
}

/// Defenders' heads are hard: a round helmet over the ears, with the team's band.
void DefenderHead(MeshBuilder& mesh, std::string_view style, const Outfit& look) {
    const Vec3 head = At(Head);
    const bool covered = style == "alpine" || style == "vanguard";
    Face(mesh, look, covered);
    mesh.Bone(static_cast<int>(Head)).Smooth();
    if (covered) {
        mesh.Paint(style == "alpine" ? Color::Hex(0xE9ECEF) : Color::Hex(0x1E242C));
        // The mask is a second ball around the face, shifted forward and down. Its front lies at
        // 0.012 + 0.105 = 0.117, beyond the 0.108 of the skin, so the skin does not show through.
        mesh.Sphere(head + Vec3(0, 0.08f, 0.012f), {0.1f, 0.11f, 0.105f}, 12);
    }
    const Color shell = style == "patrol" ? look.Cloth : look.Second;
    mesh.Paint(shell).Gloss(0.35f).Push().Move(head);
    // The profile is a list of radius and height pairs above the head joint, from the crown at
    // 0.24 down to the rim. The last point turns inward from 0.13 to 0.118, which gives the rim a
    // lip.
    mesh.Lathe({{0, 0.24f}, {0.07f, 0.228f}, {0.11f, 0.19f}, {0.128f, 0.13f}, {0.13f, 0.09f}, {0.118f, 0.085f}}, 16);
    mesh.Pop().Gloss(0);
    mesh.Paint(look.Team).Flat().Push().Move(head + Vec3(0, 0.105f, 0));
    // The band's radius of 0.133 is 3 mm more than the widest part of the shell. A smaller one
    // would sink into the helmet and hide the team's colour.
    mesh.Cylinder({0, 0, 0}, {0, 0.022f, 0}, 0.133f, 16).Pop();
    if (style == "ranger") {
        mesh.Paint(Color::Hex(0x45463A)).Flat().Box(head + Vec3(0, 0.205f, -0.02f), {0.1f, 0.03f, 0.09f}, 0.01f);
        Goggles(mesh, head + Vec3(0, 0.21f, 0.085f), Color::Hex(0x2A2A24), Color::Hex(0xC8903A), 0);
    } else if (style == "alpine") {
        Goggles(mesh, head + Vec3(0, 0.125f, 0.1f), Color::Hex(0x20262C), Color::Hex(0xE0A040), 0.1f);
    } else if (style == "nightwatch") {
        mesh.Paint(Steel).Flat().Box(head + Vec3(0, 0.2f, 0.11f), {0.05f, 0.04f, 0.04f}, 0.008f);
        mesh.Paint(Color::Hex(0x1A1C1E));
        mesh.BothSides([&](int) {
            mesh.Cylinder(head + Vec3(0.03f, 0.18f, 0.12f), head + Vec3(0.03f, 0.18f, 0.18f), 0.02f, 8, 0.004f);
        });
        mesh.Paint(Color::Hex(0x60FF90)).Glow(0.9f);
        mesh.BothSides([&](int) { mesh.Sphere(head + Vec3(0.03f, 0.18f, 0.182f), {0.016f, 0.016f, 0.004f}, 6); });
        mesh.Glow(0);
    } else if (style == "vanguard") {
        mesh.Paint(Color::Hex(0x3A8FE0)).Gloss(0.95f).Glow(0.25f).Smooth();
        mesh.Loft({Section(head + Vec3(0, 0.06f, 0.08f), {0.19f, 0.06f}, Head, 0.9f),
                   Section(head + Vec3(0, 0.1f, 0.1f), {0.2f, 0.07f}, Head, 0.9f),
                   Section(head + Vec3(0, 0.15f, 0.085f), {0.19f, 0.05f}, Head, 0.9f)},
                  12);
        mesh.Gloss(0).Glow(0).Paint(Gold).Flat();
        mesh.Box(head + Vec3(0, 0.225f, 0.04f), {0.03f, 0.03f, 0.14f}, 0.008f);
    }
}

// Torsos

void Arms(MeshBuilder& mesh, const Outfit& look, Color sleeve, bool gloves) {
    mesh.Smooth().Paint(sleeve);
    Limb3(mesh, UpperArmL, ForearmL, HandL, {0.105f, 0.11f}, {0.085f, 0.09f}, {0.07f, 0.065f});
    Limb3(mesh, UpperArmR, ForearmR, HandR, {0.105f, 0.11f}, {0.085f, 0.09f}, {0.07f, 0.065f});
    // Each hand must follow its own bone, so the pair comes from a loop over the bones, with x
    // offsets flipped by side. Gloves change only the colour.
    for (const CharacterBone hand : {HandL, HandR}) {
        const float side = hand == HandL ? -1.f : 1.f;
        const Vec3 wrist = At(hand);
        mesh.Bone(static_cast<int>(hand)).Paint(gloves ? Color::Hex(0x2A2C2E) : look.Skin).Flat();
        mesh.Limb(wrist + Vec3(0, 0.01f, 0), wrist + Vec3(side * 0.005f, -0.085f, 0.005f), {0.035f, 0.075f},
                  {0.03f, 0.07f}, 0.012f);
        // Fingers curled forward, and the thumb across.
        mesh.Limb(wrist + Vec3(side * 0.005f, -0.075f, 0.01f), wrist + Vec3(side * 0.0f, -0.1f, 0.04f), {0.03f, 0.065f},
                  {0.025f, 0.055f}, 0.01f);
        // The negated side puts the thumb towards the body, on the inner side of either hand.
        mesh.Limb(wrist + Vec3(-side * 0.012f, -0.03f, 0.03f), wrist + Vec3(-side * 0.02f, -0.07f, 0.05f),
                  {0.022f, 0.022f}, {0.018f, 0.018f}, 0.006f);
    }
}

// The torso's lowest ring is at 0.99 m and the pelvis reaches 1.0 m. Both rings follow the hips,
// so the two items overlap by 1 cm and stay closed while the figure moves. Keep this when changing
// either, since any torso of a team may meet any of its legs.
void Body(MeshBuilder& mesh, Color cloth, Color collar) {
    mesh.Smooth().Paint(cloth);
    mesh.Loft({Section({0, 0.99f, 0}, {0.3f, 0.19f}, Hips, 0.7f),
               Joint({0, 1.08f, 0.005f}, {0.29f, 0.18f}, Hips, Spine, 0.7f),
               Section({0, 1.2f, 0.01f}, {0.31f, 0.2f}, Spine, 0.7f),
               Joint({0, 1.3f, 0.01f}, {0.35f, 0.22f}, Spine, Chest, 0.7f),
               Section({0, 1.42f, 0}, {0.4f, 0.22f}, Chest, 0.7f),
               Section({0, 1.48f, -0.005f}, {0.3f, 0.17f}, Chest, 0.9f),
               {.Center = {0, 1.52f, 0}, .Size = {0.15f, 0.13f}, .Tint = collar, .Bone = static_cast<int>(Chest)}},
              12);
}

void AttackerTorso(MeshBuilder& mesh, std::string_view style, const Outfit& look) {
    // Affects only the sleeves' colour: these two styles get sleeves in a slightly darker Cloth,
    // the others in Second.
    const bool bare = style == "drifter" || style == "nomad";
    Body(mesh, look.Cloth, look.Second);
    Arms(mesh, look, bare ? Shade(look.Cloth, 0.92f) : look.Second, style == "welder" || style == "warlord");
    mesh.Bone(static_cast<int>(Chest)).Flat();
    // The back pack: the attackers' outline from behind and from the side.
    const float packHeight = style == "dockhand" ? 0.34f : 0.28f;
    mesh.Paint(look.Second).Box({0, 1.3f, -0.165f}, {0.26f, packHeight, 0.12f}, 0.03f);
    // Placed by a share of the pack's height so that it fits both sizes. On the dockhand's pack,
    // 0.34 high, the stripe is centred at 1.3 + 0.119 = 1.419 and ends at 1.449, below the pack's
    // top at 1.47.
    mesh.Paint(look.Team).Box({0, 1.3f + packHeight * 0.35f, -0.23f}, {0.2f, 0.06f, 0.02f}, 0.008f);
    mesh.Paint(look.Cloth).Smooth();
    mesh.Cylinder({-0.14f, 1.48f, -0.17f}, {0.14f, 1.48f, -0.17f}, 0.045f, 10);
    // Straps over the shoulders.
    mesh.Flat().Paint(Color::Hex(0x3A3128));
    mesh.BothSides([&](int) {
        mesh.Limb({0.1f, 1.47f, 0.1f}, {0.1f, 1.2f, 0.115f}, {0.04f, 0.015f}, {0.04f, 0.015f}, 0.004f);
        mesh.Limb({0.1f, 1.48f, 0.08f}, {0.1f, 1.49f, -0.11f}, {0.04f, 0.015f}, {0.04f, 0.015f}, 0.004f);
    });
    // A scarf in the team's colour: a wide shape at the neck, readable from far.
    mesh.Bone(static_cast<int>(Chest)).Paint(look.Team).Smooth();
    mesh.Loft({Section({0, 1.47f, 0.01f}, {0.26f, 0.2f}, Chest, 0.9f), Section({0, 1.53f, 0}, {0.2f, 0.17f}, Chest, 1)},
              12);
    mesh.Flat().Limb({0.05f, 1.47f, 0.11f}, {0.08f, 1.28f, 0.13f}, {0.07f, 0.02f}, {0.05f, 0.015f}, 0.006f);
    // Pouches across the belly.
    mesh.Bone(static_cast<int>(Spine)).Paint(Shade(look.Second, 0.85f)).Flat();
    for (const float x : {-0.08f, 0.0f, 0.08f}) {
        mesh.Box({x, 1.15f, 0.105f}, {0.065f, 0.08f, 0.04f}, 0.01f);
    }
    if (style == "welder") {
        mesh.Bone(static_cast<int>(Chest)).Paint(Color::Hex(0x6E4A2E)).Flat();
        mesh.Box({0, 1.25f, 0.12f}, {0.28f, 0.36f, 0.02f}, 0.008f);
    }
    // A finery of 1 adds nothing to an attacker's torso; that level shows on the belt buckle in
    // AttackerLegs.
    if (look.Finery >= 2) {
        mesh.Bone(static_cast<int>(Chest)).Paint(Gold).Gloss(0.8f).Flat();
        mesh.BothSides([&](int) { mesh.Box({0.19f, 1.47f, 0}, {0.09f, 0.03f, 0.14f}, 0.01f); });
        mesh.Box({-0.08f, 1.36f, 0.125f}, {0.04f, 0.04f, 0.01f}, 0.005f);
        mesh.Gloss(0);
    }
}

void DefenderTorso(MeshBuilder& mesh, std::string_view style, const Outfit& look) {
    Body(mesh, look.Second, look.Second);
    Arms(mesh, look, look.Second, true);
    // The plate carrier: square and broad, with pads on the shoulders, the defenders' outline.
    mesh.Bone(static_cast<int>(Chest)).Paint(look.Cloth).Flat();
    // The front face lies at z = 0.02 + 0.14 = 0.16. The pouches and the front panel below are
    // centred just beyond it, so each sinks a little into the plate and sticks out without a gap.
    // Moving the plate means moving them too.
    mesh.Box({0, 1.3f, 0.02f}, {0.38f, 0.38f, 0.28f}, 0.04f);
    mesh.Paint(Shade(look.Cloth, 0.8f));
    for (const float x : {-0.1f, 0.0f, 0.1f}) {
        mesh.Box({x, 1.19f, 0.17f}, {0.085f, 0.11f, 0.05f}, 0.012f);
    }
    mesh.Paint(look.Team).Box({0, 1.36f, 0.165f}, {0.2f, 0.07f, 0.02f}, 0.008f);
    mesh.Box({0, 1.36f, -0.125f}, {0.26f, 0.07f, 0.02f}, 0.008f);
    // The pads follow the upper arms and not the chest, so they rise with the arms. The tilt takes
    // its sign from the side, which makes both slope outward.
    for (const CharacterBone arm : {UpperArmL, UpperArmR}) {
        const float side = arm == UpperArmL ? -1.f : 1.f;
        mesh.Bone(static_cast<int>(arm)).Paint(look.Cloth).Smooth();
        mesh.Push().Move(At(arm) + Vec3(side * 0.02f, -0.04f, 0)).Turn(0, 0, side * 18);
        mesh.Sphere({}, {0.085f, 0.07f, 0.09f}, 10).Pop();
        mesh.Paint(look.Team).Flat().Box(At(arm) + Vec3(side * 0.062f, -0.12f, 0), {0.01f, 0.05f, 0.06f}, 0.003f);
    }
    mesh.Bone(static_cast<int>(Chest)).Paint(Steel).Flat();
    mesh.Box({0.12f, 1.43f, 0.155f}, {0.05f, 0.07f, 0.03f}, 0.008f);
    if (style == "nightwatch") {
        mesh.Paint(Color::Hex(0x60FF90)).Glow(0.8f).Box({-0.12f, 1.44f, 0.165f}, {0.02f, 0.02f, 0.01f}).Glow(0);
    }
    // Here the first level already shows: the nightwatch gets this collar in the team's colour,
    // the vanguard in gold.
    if (look.Finery >= 1) {
        mesh.Paint(style == "vanguard" ? Gold : look.Team).Gloss(0.7f);
        mesh.Box({0, 1.49f, 0.04f}, {0.3f, 0.025f, 0.2f}, 0.006f);
        mesh.Gloss(0);
    }
}

// Legs

void Pelvis(MeshBuilder& mesh, Color cloth, Color belt) {
    mesh.Smooth().Paint(cloth);
    mesh.Loft({Section({0, 0.84f, 0}, {0.33f, 0.2f}, Hips, 0.6f), Section({0, 0.93f, 0}, {0.32f, 0.2f}, Hips, 0.6f),
               Section({0, 1.0f, 0}, {0.3f, 0.19f}, Hips, 0.7f)},
              12);
    mesh.Paint(belt).Flat().Box({0, 0.99f, 0}, {0.31f, 0.045f, 0.2f}, 0.01f);
}

void Legs(MeshBuilder& mesh, Color trousers) {
    mesh.Smooth().Paint(trousers);
    Limb3(mesh, ThighL, ShinL, FootL, {0.16f, 0.17f}, {0.115f, 0.12f}, {0.09f, 0.095f});
    Limb3(mesh, ThighR, ShinR, FootR, {0.16f, 0.17f}, {0.115f, 0.12f}, {0.09f, 0.095f});
}

// The height is how far the shaft rises above the ankle joint, 0.16 for attackers and 0.2 for
// defenders.
void Boots(MeshBuilder& mesh, Color leather, float height) {
    for (const CharacterBone foot : {FootL, FootR}) {
        const Vec3 ankle = At(foot);
        mesh.Bone(static_cast<int>(foot)).Paint(leather).Flat();
        mesh.Limb(ankle + Vec3(0, height, -0.005f), ankle + Vec3(0, -0.03f, 0), {0.1f, 0.11f}, {0.1f, 0.12f}, 0.015f);
        // The foot and sole take only x from the ankle; their heights are absolute, so the boot
        // stands on the floor wherever the joint is. The sole, 0.024 thick and centred at 0.012,
        // reaches from 0 to 0.024.
        mesh.Box(Vec3(ankle.x, 0.045f, 0.045f), {0.1f, 0.07f, 0.27f}, 0.025f);
        mesh.Paint(Color::Hex(0x1E1C1A)).Box(Vec3(ankle.x, 0.012f, 0.045f), {0.105f, 0.024f, 0.28f}, 0.006f);
    }
}

void AttackerLegs(MeshBuilder& mesh, std::string_view style, const Outfit& look) {
    Pelvis(mesh, look.Cloth, Color::Hex(0x3A3128));
    Legs(mesh, look.Cloth);
    // Cargo pockets on the thighs.
    for (const CharacterBone thigh : {ThighL, ThighR}) {
        const float side = thigh == ThighL ? -1.f : 1.f;
        mesh.Bone(static_cast<int>(thigh)).Paint(Shade(look.Cloth, 0.82f)).Flat();
        mesh.Box(At(thigh) + Vec3(side * 0.085f, -0.2f, 0.01f), {0.03f, 0.12f, 0.1f}, 0.01f);
    }
    // Wraps over the shins, in the team's colour on the plain ones.
    for (const CharacterBone shin : {ShinL, ShinR}) {
        mesh.Bone(static_cast<int>(shin)).Paint(style == "nomad" ? look.Second : look.Team).Smooth();
        mesh.Cylinder(At(shin) + Vec3(0, -0.28f, 0), At(shin) + Vec3(0, -0.2f, 0), 0.058f, 10);
    }
    Boots(mesh, look.Finery >= 2 ? Color::Hex(0x1A1816) : look.Second, 0.16f);
    if (look.Finery >= 1) {
        mesh.Bone(static_cast<int>(Hips)).Paint(look.Finery >= 2 ? Gold : Steel).Gloss(0.8f).Flat();
        // The belt's front is at z = 0.1. The buckle spans 0.099 to 0.111, so it touches the belt
        // and still stands out.
        mesh.Box({0, 0.99f, 0.105f}, {0.06f, 0.045f, 0.012f}, 0.006f);
        mesh.Gloss(0);
    }
}

void DefenderLegs(MeshBuilder& mesh, std::string_view style, const Outfit& look) {
    Pelvis(mesh, look.Second, Color::Hex(0x23262A));
    Legs(mesh, look.Second);
    // Knee pads and a holster: hard, squared shapes.
    for (const CharacterBone shin : {ShinL, ShinR}) {
        mesh.Bone(static_cast<int>(shin)).Paint(look.Cloth).Flat();
        // The shin bone starts at the knee, so a pad placed at its joint covers the knee and
        // swings with the lower leg.
        mesh.Box(At(shin) + Vec3(0, -0.01f, 0.06f), {0.11f, 0.12f, 0.04f}, 0.018f);
        mesh.Paint(look.Team).Box(At(shin) + Vec3(0, -0.01f, 0.082f), {0.05f, 0.03f, 0.008f}, 0.003f);
    }
    mesh.Bone(static_cast<int>(ThighR)).Paint(Steel).Flat();
    mesh.Box(At(ThighR) + Vec3(0.095f, -0.13f, 0), {0.04f, 0.16f, 0.1f}, 0.012f);
    Boots(mesh, style == "alpine" ? Color::Hex(0x5A5F66) : Color::Hex(0x2B2A28), 0.2f);
    if (look.Finery >= 2) {
        mesh.Bone(static_cast<int>(Hips)).Paint(Gold).Gloss(0.8f).Flat();
        mesh.Box({0, 0.99f, 0.105f}, {0.07f, 0.045f, 0.012f}, 0.006f);
        mesh.Gloss(0);
    }
}

// The inverse of PartTag for the three known tags. Any other text counts as legs; nothing reports
// a failure.
CharacterPart PartOf(std::string_view tag) {
    if (tag == "head") {
        return CharacterPart::Head;
    }
    return tag == "torso" ? CharacterPart::Torso : CharacterPart::Legs;
}

/// "t_head_drifter" is team, part and outfit.
struct ItemName {
    std::string_view Team;
    std::string_view Part;
    std::string_view Style;
};

// Needs two underscores; further ones stay in the style. In "t_head_drifter" they are at 1 and 6,
// so the pieces are the 1 character from 0, the 4 from 2, and the rest from 7. The results are
// views into id, whose text must outlive them.
ItemName Split(std::string_view id) {
    const size_t first = id.find('_');
    const size_t second = id.find('_', first + 1);
    return {id.substr(0, first), id.substr(first + 1, second - first - 1), id.substr(second + 1)};
}

// The first request for an id adds its mesh to the map, and later ones return the same pointer, so
// figures in the same item share its geometry. The map keeps each mesh until the program ends. The
// builder function owns a copy of id, so it does not depend on the caller's string.
std::shared_ptr<Mesh> ItemMesh(const std::string& id) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
    auto found = meshes.find(id);
    if (found == meshes.end()) {
        found = meshes.emplace(id, std::make_shared<Mesh>([id] { return BuildCharacterItemMesh(id); })).first;
    }
    return found->second;
}

/// Seen at 1280x720 through a 60-degree view, a centimetre is a pixel some 7 m away: each step keeps the merged
/// cubes at about two pixels or less.
const std::vector<DetailLevel> CharacterDetailLevels{{4, 0.02f}, {9, 0.04f}, {18, 0.08f}};

// The setup common to the parts of a figure and to the renderer that joins them. The item
// templates set up their renderer themselves and give it no detail levels.
SkinnedMeshRenderer& AddSkinned(SceneObject& object, const std::vector<Handle<SceneObject>>& bones) {
    auto& renderer = object.Add<SkinnedMeshRenderer>();
    renderer.Bones = bones;
    renderer.ReceivesShadows = false;
    renderer.DetailLevels = CharacterDetailLevels;
    return renderer;
}

} // namespace

// The tag serves as the middle of an item id, as a folder in its path and as the name of the
// part's child object, so changing one changes all three. A value outside the enum gives an empty
// view.
std::string_view PartTag(CharacterPart part) {
    switch (part) {
    case CharacterPart::Head: return "head";
    case CharacterPart::Torso: return "torso";
    case CharacterPart::Legs: return "legs";
    }
    return {};
}

const std::vector<CharacterItemModel>& CharacterItemModels() {
    static const std::vector<CharacterItemModel> items = [] {
        std::vector<CharacterItemModel> made;
        // The order is team, part, style: 2 x 3 x 5 = 30 items, with "t_head_drifter" at 0 and
        // "ct_head_patrol" at 15. Both teams must list equally many styles, because the two pairs
        // need one type to stand in the same braced list. A new style also needs its palette in
        // Outfits.
        for (const auto& [team, styles] :
             {std::pair{"t", std::array{"drifter", "dockhand", "nomad", "welder", "warlord"}},
              std::pair{"ct", std::array{"patrol", "ranger", "alpine", "nightwatch", "vanguard"}}}) {
            for (const char* part : {"head", "torso", "legs"}) {
                for (const char* style : styles) {
                    made.push_back({fmt::format("{}_{}_{}", team, part, style), team, PartOf(part)});
                }
            }
        }
        return made;
    }();
    return items;
}

// For example "Items/Skins/t/head/t_head_drifter". RegisterCharacterModels registers templates
// under exactly this path.
std::string CharacterItemPath(const CharacterItemModel& item) {
    return fmt::format("Items/Skins/{}/{}/{}", item.TeamTag, PartTag(item.Part), item.Id);
}

MeshData BuildCharacterItemMesh(std::string_view itemId) {
    const ItemName name = Split(itemId);
    const auto found = Outfits().find(name.Style);
    // An unknown style does not fail: it takes the palette of the first key in sorted order. The
    // builders still receive the unknown name, so they make the shapes of their final else or of
    // no special style.
    const Outfit look = found != Outfits().end() ? found->second : Outfits().begin()->second;
    const bool attacker = name.Team == "t";
    MeshBuilder mesh;
    switch (PartOf(name.Part)) {
    case CharacterPart::Head:
        attacker ? AttackerHead(mesh, name.Style, look) : DefenderHead(mesh, name.Style, look);
        break;
    case CharacterPart::Torso:
        attacker ? AttackerTorso(mesh, name.Style, look) : DefenderTorso(mesh, name.Style, look);
        break;
    case CharacterPart::Legs:
        attacker ? AttackerLegs(mesh, name.Style, look) : DefenderLegs(mesh, name.Style, look);
        break;
    }
    MeshData data = mesh.Take();
    // Skinning needs the rest pose the vertices were modelled in, so the bind poses are attached
    // last, to the finished data.
    data.BindPoses = CharacterBindPoses();
    return data;
}

// Adds the skeleton and three part objects under root and returns the bones, in the order the
// renderers use. Any tag other than "t" makes a defender.
std::vector<Handle<SceneObject>> BuildCharacter(SceneObject& root, std::string_view teamTag, std::string_view outfit) {
    const std::vector<Handle<SceneObject>> bones = BuildSkeleton(root);
    const bool attacker = teamTag == "t";
    // An empty outfit means the team's plain one. The same style is used for head, torso and legs.
    const std::string_view style = !outfit.empty() ? outfit : attacker ? "drifter" : "patrol";
    std::vector<Handle<SkinnedMeshRenderer>> parts;
    for (const CharacterPart part : {CharacterPart::Head, CharacterPart::Torso, CharacterPart::Legs}) {
        SkinnedMeshRenderer& renderer = AddSkinned(root.AddChild(std::string(PartTag(part))), bones);
        renderer.SharedMesh = ItemMesh(fmt::format("{}_{}_{}", attacker ? "t" : "ct", PartTag(part), style));
        // Handles to the part renderers are collected here and then handed over to the joining
        // renderer on root.
        parts.emplace_back(renderer);
    }
    // The software rasteriser pays for each call: one for the figure, whatever it wears.
    AddSkinned(root, bones).Join(std::move(parts));
    return bones;
}

void RegisterCharacterModels() {
    for (const CharacterItemModel& item : CharacterItemModels()) {
        // The function runs when the template is built, after this loop has ended, so it holds its
        // own copy of the id. Each template gets a full skeleton of its own, even for a single
        // item, because the mesh's bone numbers refer to the whole list.
        Resources::AddTemplate(CharacterItemPath(item), [id = item.Id](SceneObject& root) {
            const std::vector<Handle<SceneObject>> bones = BuildSkeleton(root);
            auto& renderer = root.Add<SkinnedMeshRenderer>();
            renderer.SharedMesh = ItemMesh(id);
            renderer.Bones = bones;
            renderer.ReceivesShadows = false;
        });
    }
}

} // namespace kovar
