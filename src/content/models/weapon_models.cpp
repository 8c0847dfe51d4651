/*
 * Models the guns, grenades and bomb in code, from a table of gun sizes and a table of skin
 * palettes, and registers them as scene templates. An item id is split into weapon and skin, the
 * two rows are looked up, and BuildGun, Scope and Finish write in that order into one MeshBuilder.
 * WeaponMesh keeps one shared mesh per id for templates, icons and thrown grenades. The attachment
 * points are not read from the mesh: LineOf repeats BuildGun's arithmetic for the bore, so a
 * change to the proportions in one must be made in the other.
 */
#include "content/models/weapon_models.h"

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/noise.h"
#include "engine/render/particle_system.h"
#include "engine/render/picture.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_view.h"

#include <fmt/format.h>

#include <map>

namespace kovar {
namespace {

// Pistol and Revolver share the short layout with the grip under the back; Shotgun adds a tube
// under the barrel and Machinegun slopes the front of the receiver further down. The remaining
// kinds are built alike and differ by their sizes alone.
enum class Kind { Pistol, Revolver, Smg, Carbine, Rifle, Shotgun, Sniper, Machinegun };
// For the two scopes BuildGun makes just the mounts and the turret; the tube and the lens come
// from Scope.
enum class Optic { Iron, Dot, Scope, LongScope };
// Solid and Thumbhole share one outline, the second with a dark patch on it.
enum class Stock { None, Solid, Skeleton, Wire, Thumbhole };

/// A gun described by the sizes of its parts, in metres. The grip of the right hand is at the origin.
struct Gun {
    Kind Kind = Kind::Rifle;
    // Length along Z, counted from the back of the receiver, which lies 0.09 behind the grip, or
    // 0.04 on pistols and revolvers.
    float Receiver = 0.3f;
    float Height = 0.07f;
    float Width = 0.05f;
    // The length that shows beyond the handguard, or beyond the receiver where there is no
    // handguard. With 0, as on weapon_p250, the barrel ends level with the slide.
    float Barrel = 0.3f;
    float BarrelRadius = 0.011f;
    // 0 draws none, and the barrel then starts at the receiver's front.
    float Handguard = 0.2f;
    Stock Stock = Stock::Solid;
    float StockLength = 0.24f;
    /// Down from the receiver, and raked forward by `MagRake` degrees; 0 has none.
    float Mag = 0.18f;
    // In degrees. A positive rake carries the foot of the magazine towards the muzzle, a negative
    // one back along a pistol's grip.
    float MagRake = 12;
    // Takes the place of the box magazine, whatever Mag says.
    bool Drum = false;
    Optic Optic = Optic::Iron;
    bool Pump = false;
    bool Bipod = false;
    // Drawn with iron sights alone, in place of the rear sight block.
    bool CarryHandle = false;
    // Wins over MuzzleBrake when both are set. It lengthens the gun by 0.14, the brake by 0.05.
    bool Suppressor = false;
    bool MuzzleBrake = false;
};

const std::map<std::string, Gun, std::less<>>& Guns() {
    using enum Kind;
    // Made once, on the first call. A field left out of a row keeps the default of Gun:
    // weapon_sorrel names no height and gets 0.07. The std::less<> comparison lets a string_view
    // be looked up without making a string.
    static const std::map<std::string, Gun, std::less<>> guns{
        {"weapon_p250",
         {.Kind = Pistol,
          .Receiver = 0.18f,
          .Height = 0.035f,
          .Width = 0.028f,
          .Barrel = 0.0f,
          .Handguard = 0,
          .Stock = Stock::None,
          .Mag = 0}},
        {"weapon_tansy",
         {.Kind = Pistol,
          .Receiver = 0.2f,
          .Height = 0.038f,
          .Width = 0.03f,
          .Barrel = 0.03f,
          .Handguard = 0,
          .Stock = Stock::None,
          .Mag = 0.1f,
          .MagRake = -12}},
        {"weapon_avocet",
         {.Kind = Pistol,
          .Receiver = 0.2f,
          .Height = 0.04f,
          .Width = 0.03f,
          .Barrel = 0.02f,
          .Handguard = 0,
          .Stock = Stock::None,
          .Mag = 0,
          .Suppressor = true}},
        {"weapon_ingot",
         {.Kind = Revolver,
          .Receiver = 0.12f,
          .Height = 0.05f,
          .Width = 0.038f,
          .Barrel = 0.17f,
          .BarrelRadius = 0.012f,
          .Handguard = 0,
          .Stock = Stock::None,
          .Mag = 0}},
        {"weapon_bellows",
         {.Kind = Shotgun,
          .Receiver = 0.26f,
          .Height = 0.065f,
          .Barrel = 0.42f,
          .BarrelRadius = 0.013f,
          .Handguard = 0,
          .StockLength = 0.3f,
          .Mag = 0,
          .Pump = true}},
        {"weapon_threshel",
         {.Kind = Shotgun,
          .Receiver = 0.3f,
          .Height = 0.08f,
          .Barrel = 0.34f,
          .BarrelRadius = 0.015f,
          .Handguard = 0.22f,
          .Stock = Stock::Skeleton,
          .Mag = 0.12f,
          .MagRake = 4}},
        {"weapon_midge",
         {.Kind = Smg,
          .Receiver = 0.2f,
          .Height = 0.06f,
          .Width = 0.045f,
          .Barrel = 0.06f,
          .Handguard = 0.06f,
          .Stock = Stock::Wire,
          .StockLength = 0.2f,
          .Mag = 0.2f,
          .MagRake = 2}},
        {"weapon_linnet",
         {.Kind = Smg,
          .Receiver = 0.26f,
          .Height = 0.07f,
          .Barrel = 0.1f,
          .Handguard = 0.12f,
          .Stock = Stock::Skeleton,
          .StockLength = 0.2f,
          .Mag = 0.16f,
          .MagRake = 8,
          .Optic = Optic::Dot}},
        {"weapon_teasel",
         {.Kind = Smg,
          .Receiver = 0.3f,
          .Height = 0.085f,
          .Barrel = 0.05f,
          .Handguard = 0.08f,
          .Stock = Stock::Solid,
          .StockLength = 0.18f,
          .Mag = 0.0f,
          .Optic = Optic::Dot,
          .Suppressor = true}},
        {"weapon_shrew",
         {.Kind = Smg,
          .Receiver = 0.24f,
          .Height = 0.065f,
          .Barrel = 0.14f,
          .Handguard = 0.1f,
          .Stock = Stock::Wire,
          .StockLength = 0.22f,
          .Mag = 0.22f,
          .MagRake = 18}},
        {"weapon_sorrel",
         {.Kind = Carbine,
          .Receiver = 0.28f,
          .Barrel = 0.3f,
          .Handguard = 0.22f,
          .Stock = Stock::Skeleton,
          .Mag = 0.17f,
          .MagRake = 10,
          .Optic = Optic::Dot}},
        {"weapon_dunlin",
         {.Kind = Carbine,
          .Receiver = 0.3f,
          .Height = 0.075f,
          .Barrel = 0.26f,
          .Handguard = 0.24f,
          .StockLength = 0.22f,
          .Mag = 0.16f,
          .MagRake = 6,
          .CarryHandle = true}},
        {"weapon_clinker",
         {.Kind = Rifle,
          .Receiver = 0.32f,
          .Barrel = 0.38f,
          .Handguard = 0.22f,
          .StockLength = 0.26f,
          .Mag = 0.2f,
          .MagRake = 22,
          .MuzzleBrake = true}},
        {"weapon_fulmar",
         {.Kind = Rifle,
          .Receiver = 0.34f,
          .Height = 0.075f,
          .Barrel = 0.36f,
          .Handguard = 0.28f,
          .Stock = Stock::Skeleton,
          .Mag = 0.17f,
          .MagRake = 8,
          .Optic = Optic::Dot}},
        {"weapon_trivet",
         {.Kind = Rifle,
          .Receiver = 0.34f,
          .Barrel = 0.44f,
          .Handguard = 0.3f,
          .StockLength = 0.26f,
          .Mag = 0.12f,
          .MagRake = 4,
          .Optic = Optic::Scope}},
        {"weapon_bodkin",
         {.Kind = Sniper,
          .Receiver = 0.34f,
          .Barrel = 0.54f,
          .BarrelRadius = 0.012f,
          .Handguard = 0.26f,
          .Stock = Stock::Thumbhole,
          .StockLength = 0.3f,
          .Mag = 0.08f,
          .MagRake = 0,
          .Optic = Optic::Scope,
          .MuzzleBrake = true}},
        {"weapon_gannet",
         {.Kind = Sniper,
          .Receiver = 0.36f,
          .Height = 0.08f,
          .Barrel = 0.58f,
          .BarrelRadius = 0.014f,
          .Handguard = 0.3f,
          .Stock = Stock::Skeleton,
          .StockLength = 0.3f,
          .Mag = 0.1f,
          .MagRake = 0,
          .Optic = Optic::LongScope,
          .Bipod = true,
          .MuzzleBrake = true}},
        {"weapon_sextant",
         {.Kind = Sniper,
          .Receiver = 0.32f,
          .Barrel = 0.5f,
          .BarrelRadius = 0.011f,
          .Handguard = 0.34f,
          .StockLength = 0.3f,
          .Mag = 0.09f,
          .MagRake = 0,
          .Optic = Optic::LongScope,
          .Suppressor = true}},
        {"weapon_tedder",
         {.Kind = Machinegun,
          .Receiver = 0.4f,
          .Height = 0.09f,
          .Width = 0.06f,
          .Barrel = 0.42f,
          .BarrelRadius = 0.015f,
          .Handguard = 0.24f,
          .StockLength = 0.26f,
          .Mag = 0,
          .Drum = true,
          .Bipod = true,
          .CarryHandle = true}},
        {"weapon_drayhorse",
         {.Kind = Machinegun,
          .Receiver = 0.44f,
          .Height = 0.1f,
          .Width = 0.065f,
          .Barrel = 0.46f,
          .BarrelRadius = 0.016f,
          .Handguard = 0.3f,
          .Stock = Stock::Skeleton,
          .StockLength = 0.28f,
          .Mag = 0.2f,
          .MagRake = 0,
          .Bipod = true,
          .MuzzleBrake = true}},
    };
    return guns;
}

/// A skin: the palette of the furniture, and what is drawn over it.
enum class Pattern { Plain, Camo, Stripes, Hazard, Circuit, Gilded, Aurora, Ember, Rust };

struct Skin {
    // Body colours the receiver and the stock, Second the handguard, grip and rail, and Metal the
    // barrel and small fittings.
    Color Body;
    Color Second;
    Color Metal;
    Pattern Pattern = Pattern::Plain;
    // The colour the pattern is drawn in; for Aurora, the colour the gradient reaches towards the
    // muzzle.
    Color Ink = Colors::Black;
    float Gloss = 0.2f;
};

const std::map<std::string, Skin, std::less<>>& Skins() {
    using enum Pattern;
    // A key must hold no underscore, because SplitItem looks up just the text after the last one.
    // "standard" has to stay, as it is the skin of ids that name none.
    static const std::map<std::string, Skin, std::less<>> skins{
        {"standard", {Color::Hex(0x30353B), Color::Hex(0x22262A), Color::Hex(0x1B1E21)}},
        {"sand", {Color::Hex(0xC2A878), Color::Hex(0x9C8560), Color::Hex(0x2A2826)}},
        {"slate", {Color::Hex(0x5E6973), Color::Hex(0x454D55), Color::Hex(0x1E2124)}},
        {"olive", {Color::Hex(0x5D6440), Color::Hex(0x454A30), Color::Hex(0x222320)}},
        {"woodland", {Color::Hex(0x5A6A3C), Color::Hex(0x3C3A28), Color::Hex(0x232420), Camo, Color::Hex(0x2A2418)}},
        {"arctic", {Color::Hex(0xDCE2E8), Color::Hex(0xA9B4BE), Color::Hex(0x2A2E33), Camo, Color::Hex(0x7D8893)}},
        {"rust", {Color::Hex(0x6B4A36), Color::Hex(0x4A3528), Color::Hex(0x2A2420), Rust, Color::Hex(0xB5602C)}},
        {"tiger",
         {Color::Hex(0xD88A2C), Color::Hex(0x2A2622), Color::Hex(0x1E1C1A), Stripes, Color::Hex(0x1A1614), 0.3f}},
        {"cobalt",
         {Color::Hex(0x2A5CB8), Color::Hex(0x1A2E58), Color::Hex(0x1A1E26), Stripes, Color::Hex(0x8FB8FF), 0.6f}},
        {"hazard",
         {Color::Hex(0xF2C230), Color::Hex(0x2A2A28), Color::Hex(0x1E1E1E), Hazard, Color::Hex(0x1A1A1A), 0.3f}},
        {"circuit",
         {Color::Hex(0x17303A), Color::Hex(0x0E1C22), Color::Hex(0x14181C), Circuit, Color::Hex(0x38F0D0), 0.5f}},
        {"ember",
         {Color::Hex(0x221A18), Color::Hex(0x140F0E), Color::Hex(0x1A1414), Ember, Color::Hex(0xFF6A1A), 0.4f}},
        {"gilded",
         {Color::Hex(0xE2B040), Color::Hex(0x2A1E16), Color::Hex(0xC89A38), Gilded, Color::Hex(0x8A5E1E), 0.95f}},
        {"aurora",
         {Color::Hex(0x36D6A0), Color::Hex(0x1E1838), Color::Hex(0x2A2440), Aurora, Color::Hex(0xB070FF), 0.8f}},
    };
    return skins;
}

/// The weapon id and the skin of an item id: "weapon_p250_tiger" is "weapon_p250" in "tiger".
std::pair<std::string_view, std::string_view> SplitItem(std::string_view itemId) {
    // The text after the last underscore counts as a skin when Skins has it; otherwise the whole
    // id is the weapon. So "weapon_p250" stays whole, since "p250" is no skin, and so does
    // "_DefaultWeaponPrimary". The weapon part is a view into the caller's characters and must not
    // outlive them.
    const size_t last = itemId.rfind('_');
    if (last == std::string_view::npos || !Skins().contains(itemId.substr(last + 1))) {
        return {itemId, "standard"};
    }
    return {itemId.substr(0, last), itemId.substr(last + 1)};
}

using Outline = std::vector<Vec2>;

/// Clips a polygon to a rectangle, for patterns that must stay on a part.
Outline Clip(Outline polygon, Vec2 low, Vec2 high) {
    // Cuts the polygon along one side of the rectangle: it walks the edges, keeps the corners
    // inside, and adds a corner wherever an edge crosses the limit. Four such cuts, each working
    // on what the last one left, give the clipped shape, which is empty if nothing overlaps.
    const auto edge = [&](int axis, float limit, bool keepBelow) {
        Outline kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i];
            const Vec2 b = polygon[(i + 1) % polygon.size()];
            const auto inside = [&](Vec2 p) { return keepBelow ? p[axis] <= limit : p[axis] >= limit; };
            if (inside(a)) {
                kept.push_back(a);
            }
            if (inside(a) != inside(b)) {
                // The ends lie on different sides of the limit, so the divisor can't be zero. From
                // 0 to 0.04 with a limit of 0.01, t is 0.25.
                const float t = (limit - a[axis]) / (b[axis] - a[axis]);
                kept.push_back(a + (b - a) * t);
            }
        }
        polygon = std::move(kept);
    };
    edge(0, low.x, false);
    edge(0, high.x, true);
    edge(1, low.y, false);
    edge(1, high.y, true);
    return polygon;
}

/// The pattern of a skin on one flat-sided part, which spans `low` to `high` in the side view and is `width`
/// thick: shapes that stand a hair proud of both faces.
void PatternOn(MeshBuilder& mesh, const Skin& skin, Vec2 low, Vec2 high, float width, int seed) {
    // The extra 0.003 puts 0.0015 on each side; at the same width the pattern would lie in the
    // part's own faces and flicker against them.
    const float proud = width + 0.003f;
    // Keeps the shapes off the bevelled edges. It costs a part 0.012 of its length and height: the
    // slide of weapon_p250 offers a band 0.017 tall, of which 0.005 is left.
    const Vec2 inset(0.006f, 0.006f);
    low = low + inset;
    high = high - inset;
    const auto put = [&](const Outline& shape) {
        const Outline clipped = Clip(shape, low, high);
        // Fewer than three corners enclose no area, which is what a shape wholly off the part
        // comes to.
        if (clipped.size() >= 3) {
            mesh.ExtrudeSide(clipped, proud);
        }
    };
    const Vec2 size = high - low;
    switch (skin.Pattern) {
    // These three draw no shapes. Gilded lives by its colours and gloss, and Aurora gets its
    // gradient in Finish.
    case Pattern::Plain:
    case Pattern::Gilded:
    case Pattern::Aurora: break;
    case Pattern::Camo:
    case Pattern::Rust: {
        mesh.Paint(skin.Ink);
        // One blob for each 5 cm of length and at least two, so that short parts are not left
        // bare. A length of 0.308 gives 6.
        const int blobs = std::max(2, static_cast<int>(size.x / 0.05f));
        for (int i = 0; i < blobs; ++i) {
            const Vec2 centre(low.x + size.x * Noise::Hash(i, 1, seed), low.y + size.y * Noise::Hash(i, 2, seed));
            // The second argument of Hash tells the draws of one blob apart: 1 and 2 place it, 3
            // sizes it, and the corners start at 4 so as not to repeat those.
            const float radius = (skin.Pattern == Pattern::Rust ? 0.012f : 0.02f) + 0.02f * Noise::Hash(i, 3, seed);
            Outline blob;
            for (int corner = 0; corner < 7; ++corner) {
                // Seven corners at even steps round a full turn of 6.2832; their uneven reach
                // makes the outline ragged, and the factor 0.7 on the height makes it lie flat.
                const float angle = static_cast<float>(corner) / 7 * 6.2832f;
                const float reach = radius * (0.6f + 0.5f * Noise::Hash(i, corner + 4, seed));
                blob.push_back(centre + Vec2(std::cos(angle), std::sin(angle) * 0.7f) * reach);
            }
            std::reverse(blob.begin(), blob.end());
            put(blob);
        }
        break;
    }
    case Pattern::Stripes: {
        mesh.Paint(skin.Ink);
        // Starts 0.02 before the part so that its near end isn't left bare, and leaves the
        // overhang to Clip. The step depends on the z just drawn, which makes the spacing uneven
        // but the same at each build.
        for (float z = low.x - 0.02f; z < high.x; z += 0.035f + 0.01f * Noise::Hash(static_cast<int>(z * 100), seed)) {
            const float lean = 0.02f * (Noise::Hash(static_cast<int>(z * 100), 7, seed) - 0.5f);
            put({{z, low.y}, {z + lean, high.y}, {z + lean + 0.012f, high.y}, {z + 0.008f, low.y}});
        }
        break;
    }
    case Pattern::Hazard: {
        mesh.Paint(skin.Ink);
        // A bar runs forward by the part's height as it climbs, which is 45 degrees. The first
        // therefore starts one height early: on a part 0.05 tall it begins at low.x - 0.05 and its
        // top edge starts right at low.x.
        for (float z = low.x - size.y; z < high.x; z += 0.04f) {
            put({{z, low.y}, {z + size.y, high.y}, {z + size.y + 0.018f, high.y}, {z + 0.018f, low.y}});
        }
        break;
    }
    case Pattern::Circuit:
    case Pattern::Ember: {
        mesh.Paint(skin.Ink).Glow(skin.Pattern == Pattern::Ember ? 0.9f : 0.7f);
        const float thin = 0.0035f;
        for (int i = 0; i < std::max(2, static_cast<int>(size.x / 0.04f)); ++i) {
            const float y = low.y + size.y * Noise::Hash(i, 11, seed);
            const float from = low.x + size.x * Noise::Hash(i, 12, seed) * 0.6f;
            // The shares 0.6 and 0.4 split the part between start and length, and the fixed 0.03
            // keeps the shortest line visible. What runs past the end is clipped.
            const float to = from + 0.03f + size.x * 0.4f * Noise::Hash(i, 13, seed);
            const float rise = skin.Pattern == Pattern::Ember ? 0.012f * (Noise::Hash(i, 14, seed) - 0.5f) : 0;
            put({{from, y}, {to, y + rise}, {to, y + rise + thin}, {from, y + thin}});
            // Circuit alone ends its line in a short drop of 0.015 and a small pad, whose height
            // is centred on the foot of the drop.
            if (skin.Pattern == Pattern::Circuit) {
                put({{to - thin, y}, {to - thin, y - 0.015f}, {to, y - 0.015f}, {to, y}});
                put({{to - 0.005f, y - 0.02f},
                     {to - 0.005f, y - 0.01f},
                     {to + 0.004f, y - 0.01f},
                     {to + 0.004f, y - 0.02f}});
            }
        }
        // The builder keeps its glow for the shapes that follow, so without this reset the rest of
        // the gun would shine too.
        mesh.Glow(0);
        break;
    }
    }
}

/// Builds a gun in a skin. Returns where the left hand holds and where the muzzle ends.
struct GunPoints {
    Vec3 HandL;
    Vec3 Muzzle;
};

// Works from the receiver outwards in the gun's space, with Z towards the muzzle and Y up. The
// builder carries paint, gloss and flat or smooth shading from one block to the next, so a block
// that is moved or inserted must set what it needs and leave flat shading behind it. The seed is
// raised by 1 to 4 for the other parts, to give them a different pattern from the receiver's.
GunPoints BuildGun(MeshBuilder& mesh, const Gun& gun, const Skin& skin, int seed) {
    const bool pistol = gun.Kind == Kind::Pistol || gun.Kind == Kind::Revolver;
    const float w = gun.Width;
    const float bottom = 0.035f;
    const float top = bottom + gun.Height;
    const float back = pistol ? -0.04f : -0.09f;
    const float front = back + gun.Receiver;
    // The height of the bore, from which the barrel, handguard and front sight are placed. A long
    // gun 0.07 high has its top at 0.105 and its bore at 0.0805. LineOf writes the same heights as
    // 0.7 and 0.65 up from the bottom.
    const float axis = top - gun.Height * (pistol ? 0.3f : 0.35f);
    const Color body = skin.Body;
    const Color metal = skin.Metal;

    mesh.Flat().Gloss(skin.Gloss);
    // Receiver, or a pistol's frame and slide.
    if (gun.Kind == Kind::Pistol) {
        mesh.Paint(body).ExtrudeSide({{back, bottom + 0.012f},
                                      {back, top - 0.004f},
                                      {back + 0.006f, top},
                                      {front - 0.012f, top},
                                      {front, top - 0.012f},
                                      {front, bottom + 0.012f}},
                                     w, 0.004f);
        mesh.Paint(skin.Second)
            .ExtrudeSide({{back + 0.01f, bottom - 0.004f},
                          {back + 0.01f, bottom + 0.013f},
                          {front - 0.005f, bottom + 0.013f},
                          {front - 0.005f, bottom - 0.004f}},
                         w * 0.9f, 0.003f);
        PatternOn(mesh, skin, {back + 0.01f, bottom + 0.014f}, {front - 0.014f, top - 0.004f}, w, seed);
        mesh.Paint(metal).Box({0, top - 0.01f, back + 0.06f}, {w * 1.02f, 0.014f, 0.05f}, 0.002f);
    } else if (gun.Kind == Kind::Revolver) {
        mesh.Paint(body).ExtrudeSide(
            {{back, bottom}, {back, top - 0.01f}, {back + 0.02f, top}, {front, top}, {front, bottom}}, w, 0.005f);
        // The drum that holds the rounds: six-sided, lying along the bore, and wider than the
        // frame so that it bulges on both sides.
        mesh.Paint(metal).Smooth().Push().Move({0, axis - 0.004f, back + 0.06f});
        mesh.Cylinder({0, 0, -0.028f}, {0, 0, 0.028f}, 0.024f, 6, 0.004f).Pop().Flat();
        PatternOn(mesh, skin, {back + 0.004f, bottom}, {back + 0.03f, top}, w, seed);
    } else {
        // Lowers the upper front corner of a machine gun's receiver by 0.012 more than the
        // others'.
        const float drop = gun.Kind == Kind::Machinegun ? 0.012f : 0.0f;
        mesh.Paint(body).ExtrudeSide({{back, bottom + 0.01f},
                                      {back, top - 0.012f},
                                      {back + 0.012f, top},
                                      {front - 0.02f, top},
                                      {front, top - 0.02f - drop},
                                      {front, bottom + 0.012f},
                                      {front - 0.01f, bottom}},
                                     w, 0.006f);
        PatternOn(mesh, skin, {back, bottom + 0.006f}, {front - 0.02f, top - 0.01f}, w, seed);
        // Ejection port and bolt handle.
        mesh.Paint(metal).Box({w * 0.5f, top - 0.022f, back + gun.Receiver * 0.55f}, {0.006f, 0.018f, 0.06f}, 0.002f);
        mesh.Cylinder({w * 0.5f, top - 0.02f, back + gun.Receiver * 0.7f},
                      {w * 0.5f + 0.03f, top - 0.02f, back + gun.Receiver * 0.7f}, 0.006f, 6);
        // A rail on top.
        mesh.Paint(skin.Second)
            .Box({0, top + 0.005f, back + gun.Receiver * 0.5f}, {w * 0.45f, 0.01f, gun.Receiver * 0.8f}, 0.002f);
    }

    // Handguard.
    float barrelStart = front;
    if (gun.Handguard > 0) {
        const float hgTop = axis + gun.Height * 0.38f;
        const float hgBottom = axis - gun.Height * 0.42f;
        mesh.Paint(skin.Second)
            .ExtrudeSide({{front, hgBottom},
                          {front, hgTop},
                          {front + gun.Handguard - 0.01f, hgTop},
                          {front + gun.Handguard, hgTop - 0.008f},
                          {front + gun.Handguard, hgBottom + 0.008f},
                          {front + gun.Handguard - 0.012f, hgBottom}},
                         w * 0.92f, 0.006f);
        PatternOn(mesh, skin, {front, hgBottom}, {front + gun.Handguard - 0.012f, hgTop}, w * 0.92f, seed + 1);
        mesh.Paint(Color::Hex(0x101214));
        // Dark slots 0.035 apart, a little wider than the handguard so that they show on both
        // faces. The margins leave one slot on weapon_midge, whose handguard is 0.06 long.
        for (float z = front + 0.025f; z < front + gun.Handguard - 0.03f; z += 0.035f) {
            mesh.Box({0, axis, z}, {w * 0.95f, gun.Height * 0.22f, 0.014f}, 0.002f);
        }
        barrelStart = front + gun.Handguard;
    }
    // Barrel and muzzle.
    const float barrelEnd = barrelStart + gun.Barrel;
    mesh.Paint(metal).Smooth();
    // Begins 0.02 inside the receiver and runs through the handguard, so no gap shows where the
    // parts meet.
    mesh.Cylinder({0, axis, front - 0.02f}, {0, axis, barrelEnd}, gun.BarrelRadius, 10, 0.002f);
    float muzzle = barrelEnd;
    // The muzzle point moves out with whatever is fitted. On weapon_sextant the barrel ends at
    // 0.23 + 0.34 + 0.5 = 1.07 and the suppressor takes the muzzle to 1.21. The suppressor starts
    // 0.01 before the barrel's end to overlap it.
    if (gun.Suppressor) {
        mesh.Paint(Color::Hex(0x17191B))
            .Cylinder({0, axis, barrelEnd - 0.01f}, {0, axis, barrelEnd + 0.14f}, gun.BarrelRadius * 2.1f, 12, 0.004f);
        muzzle += 0.14f;
    } else if (gun.MuzzleBrake) {
        mesh.Flat().Box({0, axis, barrelEnd + 0.025f}, {gun.BarrelRadius * 3, gun.BarrelRadius * 2.2f, 0.05f}, 0.004f);
        muzzle += 0.05f;
    } else if (!pistol) {
        mesh.Cylinder({0, axis, barrelEnd - 0.03f}, {0, axis, barrelEnd}, gun.BarrelRadius * 1.4f, 10, 0.002f);
    }
    mesh.Flat();
    // Pump, or the tube under a shotgun's barrel.
    if (gun.Kind == Kind::Shotgun) {
        mesh.Paint(metal).Smooth().Cylinder({0, axis - 0.028f, front}, {0, axis - 0.028f, barrelEnd - 0.04f}, 0.011f,
                                            10);
        mesh.Flat();
    }
    if (gun.Pump) {
        mesh.Paint(skin.Second).Smooth();
        // The sleeve encloses both the barrel and the tube below it, and its width of 0.05 is
        // repeated for the pattern.
        mesh.Loft({{.Center = {0, axis - 0.02f, front + 0.06f}, .Size = {0.05f, 0.045f}, .Roundness = 0.6f},
                   {.Center = {0, axis - 0.02f, front + 0.2f}, .Size = {0.05f, 0.045f}, .Roundness = 0.6f}},
                  10);
        mesh.Flat();
        PatternOn(mesh, skin, {front + 0.06f, axis - 0.042f}, {front + 0.2f, axis + 0.002f}, 0.05f, seed + 2);
    }

    // Grip and trigger.
    mesh.Paint(skin.Second);
    if (pistol) {
        mesh.ExtrudeSide({{back + 0.004f, bottom + 0.01f},
                          {back + 0.05f, bottom + 0.01f},
                          {back + 0.035f, -0.075f},
                          {back - 0.01f, -0.08f},
                          {back - 0.016f, -0.07f}},
                         w * 1.05f, 0.006f);
        PatternOn(mesh, skin, {back - 0.004f, -0.065f}, {back + 0.035f, bottom}, w * 1.05f, seed + 3);
    } else {
        mesh.ExtrudeSide({{-0.026f, bottom + 0.004f},
                          {0.024f, bottom + 0.004f},
                          {0.012f, -0.085f},
                          {-0.03f, -0.092f},
                          {-0.042f, -0.08f}},
                         w * 0.8f, 0.006f);
    }
    mesh.Paint(metal).Tube({{0, bottom, pistol ? back + 0.09f : 0.07f},
                            {0, bottom - 0.03f, pistol ? back + 0.085f : 0.065f},
                            {0, bottom - 0.032f, pistol ? back + 0.055f : 0.035f},
                            {0, bottom - 0.01f, pistol ? back + 0.05f : 0.02f}},
                           0.003f, 5);

    // Magazine.
    GunPoints points{.HandL = {0, axis - 0.03f, front + std::max(gun.Handguard, 0.08f) * 0.5f},
                     .Muzzle = {0, axis, muzzle}};
    if (gun.Drum) {
        mesh.Paint(skin.Second).Smooth();
        mesh.Cylinder({-w * 0.6f, bottom - 0.06f, front - 0.1f}, {w * 0.6f, bottom - 0.06f, front - 0.1f}, 0.07f, 16,
                      0.008f);
        mesh.Flat();
    } else if (gun.Mag > 0) {
        // 0.01745 turns degrees into radians.
        const float rake = gun.MagRake * 0.01745f;
        // A pistol's magazine starts inside the grip; a long gun's starts 0.1 ahead of the origin,
        // clear of the trigger guard, which ends at 0.07.
        const float at = pistol ? back + 0.02f : 0.1f;
        const float width = pistol ? 0.028f : 0.05f;
        // The drop is the full Mag whatever the rake, and the rake just shifts the foot along Z.
        // On weapon_clinker, 22 degrees and 0.2 shift it forward by 0.075.
        const Vec2 down(std::sin(rake) * gun.Mag, -gun.Mag);
        mesh.Paint(pistol ? metal : skin.Second)
            .ExtrudeSide({{at, bottom + 0.01f},
                          {at + width, bottom + 0.01f},
                          {at + width + down.x, bottom + down.y},
                          {at + down.x, bottom + down.y}},
                         w * 0.7f, 0.005f);
        mesh.Paint(metal).Box({0, bottom + down.y - 0.004f, at + width * 0.5f + down.x}, {w * 0.75f, 0.01f, width},
                              0.002f);
    }

    // Stock.
    mesh.Paint(body);
    const float stockTop = top - 0.012f;
    // The rear end of the gun, behind the receiver by the stock's length: -0.09 - 0.26 = -0.35 on
    // weapon_clinker.
    const float butt = back - gun.StockLength;
    switch (gun.Stock) {
    case Stock::None: break;
    case Stock::Solid:
    case Stock::Thumbhole:
        mesh.ExtrudeSide({{back + 0.005f, stockTop},
                          {butt + 0.01f, stockTop - 0.004f},
                          {butt, stockTop - 0.01f},
                          {butt, stockTop - 0.11f},
                          {butt + 0.02f, stockTop - 0.115f},
                          {back - gun.StockLength * 0.45f, stockTop - 0.07f},
                          {back + 0.005f, bottom + 0.02f}},
                         w * 0.8f, 0.008f);
        PatternOn(mesh, skin, {butt + 0.01f, stockTop - 0.07f}, {back - 0.01f, stockTop}, w * 0.8f, seed + 4);
        // The hole isn't cut out: a dark box slightly wider than the stock shows on both sides and
        // reads as an opening.
        if (gun.Stock == Stock::Thumbhole) {
            mesh.Paint(Color::Hex(0x101214))
                .Box({0, stockTop - 0.055f, butt + gun.StockLength * 0.55f}, {w * 0.82f, 0.035f, 0.07f}, 0.008f);
        }
        mesh.Paint(Color::Hex(0x141516)).Box({0, stockTop - 0.055f, butt - 0.006f}, {w * 0.82f, 0.12f, 0.014f}, 0.004f);
        break;
    case Stock::Skeleton:
        mesh.Smooth();
        mesh.Tube({{0, stockTop - 0.005f, back}, {0, stockTop, butt + 0.01f}}, 0.01f, 8);
        mesh.Tube({{0, bottom + 0.01f, back}, {0, stockTop - 0.1f, butt + 0.02f}}, 0.009f, 8);
        mesh.Flat().Paint(skin.Second);
        mesh.Box({0, stockTop - 0.05f, butt}, {w * 0.8f, 0.125f, 0.025f}, 0.006f);
        break;
    case Stock::Wire:
        mesh.Paint(metal).Smooth();
        mesh.Tube({{0, stockTop - 0.01f, back}, {0, stockTop - 0.01f, butt}, {0, stockTop - 0.09f, butt}}, 0.005f, 6);
        mesh.Flat();
        break;
    }

    // Sights.
    mesh.Paint(metal);
    switch (gun.Optic) {
    case Optic::Iron:
        if (gun.CarryHandle) {
            mesh.Paint(body).ExtrudeSide({{back + 0.05f, top},
                                          {back + 0.07f, top + 0.045f},
                                          {front - 0.05f, top + 0.045f},
                                          {front - 0.03f, top}},
                                         0.016f, 0.004f);
        } else {
            mesh.Box({0, top + 0.012f, back + 0.02f}, {0.016f, 0.016f, 0.012f}, 0.002f);
        }
        // The front post stands near the barrel's end, its foot sunk 0.001 into the barrel so that
        // it doesn't seem to float.
        mesh.Paint(metal).Box({0, axis + gun.BarrelRadius + 0.014f, barrelEnd - 0.03f}, {0.006f, 0.03f, 0.01f});
        break;
    case Optic::Dot:
        mesh.Box({0, top + 0.03f, back + gun.Receiver * 0.55f}, {0.032f, 0.04f, 0.06f}, 0.008f);
        // The lit lens is set 0.031 ahead of the housing's centre; as the housing is 0.06 long, it
        // sticks out just past the front face.
        mesh.Paint(Color::Hex(0xFF3A30))
            .Glow(1)
            .Box({0, top + 0.035f, back + gun.Receiver * 0.55f + 0.031f}, {0.024f, 0.022f, 0.003f}, 0.002f);
        mesh.Glow(0);
        break;
    case Optic::Scope:
    case Optic::LongScope: {
        // Scope works out this centre and height again for the tube, so the mounts and the tube
        // must be moved together.
        const float centre = back + gun.Receiver * 0.5f;
        const float height = top + 0.045f;
        mesh.Flat().Box({0, top + 0.015f, centre - 0.05f}, {0.02f, 0.03f, 0.02f}, 0.003f);
        mesh.Box({0, top + 0.015f, centre + 0.05f}, {0.02f, 0.03f, 0.02f}, 0.003f);
        mesh.Box({0.022f, height, centre}, {0.02f, 0.025f, 0.025f}, 0.004f);
        break;
    }
    }
    if (gun.Bipod) {
        // One leg is described on the right and BothSides makes its mirror image. It starts from
        // barrelStart, under the part of the barrel past the handguard.
        mesh.Paint(metal).BothSides([&](int) {
            mesh.Tube({{0.01f, axis - 0.02f, barrelStart + 0.08f}, {0.045f, axis - 0.2f, barrelStart + 0.12f}}, 0.005f,
                      5);
        });
    }
    return points;
}

// Adds the tube and lens over the mounts that BuildGun made, and nothing for other sights. The
// back of -0.09 is the long guns', so a pistol given a scope would need its own value here.
void Scope(MeshBuilder& mesh, const Gun& gun, const Skin& skin) {
    if (gun.Optic != Optic::Scope && gun.Optic != Optic::LongScope) {
        return;
    }
    const float length = gun.Optic == Optic::LongScope ? 0.32f : 0.24f;
    const float back = -0.09f;
    const float top = 0.035f + gun.Height;
    // A lathe profile gives radius and place along an upright axis; the quarter turn lays that
    // axis along the bore. Push and Pop keep the turn from the lens and from what is drawn later.
    mesh.Push().Move({0, top + 0.045f, back + gun.Receiver * 0.5f}).Turn(90, 0, 0);
    mesh.Paint(skin.Pattern == Pattern::Gilded ? skin.Body : Color::Hex(0x1A1C1F)).Gloss(0.6f).Smooth();
    mesh.Lathe({{0.022f, -length * 0.5f},
                {0.022f, -length * 0.3f},
                {0.015f, -length * 0.15f},
                {0.015f, length * 0.25f},
                {0.027f, length * 0.4f},
                {0.027f, length * 0.5f}},
               14);
    mesh.Pop().Flat().Gloss(0);
    mesh.Paint(Color::Hex(0x4AA0E0)).Gloss(1).Glow(0.3f);
    // Closes the front of the tube, half its length ahead of the centre: 0.16 for the long scope
    // and 0.12 for the short one.
    mesh.Box({0, top + 0.045f, back + gun.Receiver * 0.5f + length * 0.5f}, {0.04f, 0.04f, 0.002f});
    mesh.Gloss(0).Glow(0);
}

/// Gradients that whole shapes of a skin carry, laid over the finished mesh.
void Finish(MeshBuilder& mesh, size_t from, const Skin& skin, float length) {
    if (skin.Pattern == Pattern::Aurora) {
        mesh.Modify(from, [&](Vertex& vertex) {
            const Color tint{vertex.Tint.R / 255.f, vertex.Tint.G / 255.f, vertex.Tint.B / 255.f, 1};
            // Parts are told apart by their colour alone, as the mesh keeps no names: red and
            // green together may differ by less than 0.05 from the body's. Metal, grip and lens
            // fall outside that and keep their paint. A new Aurora palette needs a Second and
            // Metal well away from its Body.
            const bool isBody = std::abs(tint.R - skin.Body.R) + std::abs(tint.G - skin.Body.G) < 0.05f;
            if (!isBody) {
                return;
            }
            // Runs from the body's colour at the back to the ink's at the front, half and half at
            // the grip, where z is 0. With a length of 1.18 the butt at -0.35 gets about 0.2, and
            // whatever lies beyond 0.59 is held at 1.
            const float t = std::clamp(vertex.Position.z / length + 0.5f, 0.f, 1.f);
            const Color blend = skin.Body * (1 - t) + skin.Ink * t;
            vertex.Tint = Color32(blend.WithAlpha(1));
            vertex.Glow = 40;
        });
    }
}

// Shapes for ids that have no row in Guns. Two of the default ids borrow a row, which must exist
// under that name or at() throws; the rest get the generic gun.
Gun DefaultGun(std::string_view id) {
    if (id == "_DefaultWeaponSecondary") {
        return Guns().at("weapon_p250");
    }
    if (id == "_DefaultWeaponPrimary") {
        return Guns().at("weapon_sorrel");
    }
    // A plain box of a gun, for what has no model of its own.
    return {.Kind = Kind::Smg,
            .Receiver = 0.26f,
            .Barrel = 0.12f,
            .Handguard = 0.1f,
            .Stock = Stock::None,
            .Mag = 0.14f,
            .MagRake = 0};
}

} // namespace

const std::vector<std::string>& WeaponModelIds() {
    // The list is made once: three defaults, the 20 guns in each of the 14 skins, and two
    // grenades, 285 ids in all. A new row in Guns or Skins therefore shows up here, and in what
    // RegisterWeaponModels registers, with no further change.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> made{"_DefaultWeaponPrimary", "_DefaultWeaponSecondary", "_DefaultWeapon"};
        for (const auto& [weapon, gun] : Guns()) {
            for (const auto& [skin, look] : Skins()) {
                made.push_back(fmt::format("{}_{}", weapon, skin));
            }
        }
        for (const char* grenade : {"weapon_he_grenade", "weapon_flash_grenade"}) {
            made.push_back(fmt::format("{}_standard", grenade));
        }
        return made;
    }();
    return ids;
}

MeshData BuildWeaponMesh(std::string_view itemId) {
    const auto [weapon, skinName] = SplitItem(itemId);
    // Tested before the gun table, where a grenade has no row and would come out as the generic
    // gun.
    if (weapon == "weapon_he_grenade" || weapon == "weapon_flash_grenade") {
        return BuildGrenadeMesh(weapon == "weapon_flash_grenade");
    }
    const auto found = Guns().find(weapon);
    const Gun gun = found != Guns().end() ? found->second : DefaultGun(itemId);
    // The lookup can't fail, because SplitItem returns either a name it found in Skins or
    // "standard".
    const Skin& skin = Skins().at(std::string(skinName));
    MeshBuilder mesh;
    // Taken from the weapon without its skin, so a gun's Rust and Camo blobs sit at the same
    // places. The remainder keeps the number small enough for an int before the parts add to it.
    const int seed = static_cast<int>(std::hash<std::string_view>{}(weapon) % 997);
    BuildGun(mesh, gun, skin, seed);
    Scope(mesh, gun, skin);
    // Last, because it goes over the vertices already made, from the first one on, the scope's
    // included.
    Finish(mesh, 0, skin, gun.Receiver + gun.Barrel + gun.Handguard + gun.StockLength);
    return mesh.Take();
}

// The body differs, a ringed cylinder or a banded egg, while the cap, lever and pull ring that
// follow are shared. Both are centred on the origin, where the holding hand is.
MeshData BuildGrenadeMesh(bool flash) {
    MeshBuilder mesh;
    if (flash) {
        mesh.Paint(Color::Hex(0x8C969E)).Gloss(0.5f).Smooth().Cylinder({0, -0.045f, 0}, {0, 0.045f, 0}, 0.026f, 12);
        mesh.Paint(Color::Hex(0x2A2E33)).Flat();
        for (const float y : {-0.03f, 0.0f, 0.03f}) {
            mesh.Cylinder({0, y - 0.004f, 0}, {0, y + 0.004f, 0}, 0.028f, 12);
        }
        mesh.Paint(Color::Hex(0xF2F5F8)).Glow(0.2f).Cylinder({0, 0.01f, 0}, {0, 0.02f, 0}, 0.0285f, 12).Glow(0);
    } else {
        mesh.Paint(Color::Hex(0x4D5A38)).Gloss(0.3f).Smooth().Sphere({0, 0, 0}, {0.033f, 0.04f, 0.033f}, 12);
        mesh.Paint(Color::Hex(0x3A4429)).Flat();
        for (int i = 0; i < 4; ++i) {
            // Four bands, at heights -0.024, -0.008, 0.008 and 0.024, evenly spread about the
            // middle.
            mesh.Box({0, -0.024f + 0.016f * static_cast<float>(i), 0}, {0.068f, 0.004f, 0.068f}, 0.001f);
        }
    }
    mesh.Paint(Color::Hex(0x3C4349)).Flat().Cylinder({0, 0.04f, 0}, {0, 0.06f, 0}, 0.012f, 8);
    mesh.Box({0.012f, 0.045f, 0}, {0.012f, 0.05f, 0.01f}, 0.002f);
    mesh.Paint(Color::Hex(0xC8C8C0))
        .Gloss(0.8f)
        .Tube({{-0.012f, 0.058f, 0}, {-0.026f, 0.064f, 0}, {-0.03f, 0.05f, 0}}, 0.002f, 5);
    return mesh.Take();
}

MeshData BuildBombMesh() {
    MeshBuilder mesh;
    // The block is 0.08 high and centred at 0.04, so its underside is at height 0 and the bomb
    // stands on the object's origin.
    mesh.Flat().Paint(Color::Hex(0x6B5A3E)).Box({0, 0.04f, 0}, {0.28f, 0.08f, 0.18f}, 0.01f);
    mesh.Paint(Color::Hex(0xB5482C)).Smooth();
    for (const float x : {-0.09f, -0.03f, 0.03f, 0.09f}) {
        mesh.Cylinder({x, 0.09f, -0.08f}, {x, 0.09f, 0.08f}, 0.026f, 10);
    }
    mesh.Flat().Paint(Color::Hex(0x222426)).Box({0, 0.13f, 0.02f}, {0.15f, 0.03f, 0.1f}, 0.006f);
    mesh.Paint(Color::Hex(0x1E3A2A)).Gloss(0.8f).Box({-0.02f, 0.147f, 0.02f}, {0.08f, 0.004f, 0.05f});
    mesh.Paint(Color::Hex(0xFF3A30)).Glow(1).Box({0.05f, 0.148f, 0.04f}, {0.012f, 0.006f, 0.012f}, 0.002f).Glow(0);
    // Moves the origin to the keypad so that the keys can be placed by row and column; Pop puts it
    // back before the wires, which are given in the bomb's own space.
    mesh.Paint(Color::Hex(0xC8C8C0)).Gloss(0).Push().Move({0.04f, 0.15f, 0.0f});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            mesh.Box({static_cast<float>(column) * 0.016f, 0, static_cast<float>(row) * 0.014f - 0.02f},
                     {0.011f, 0.004f, 0.009f});
        }
    }
    mesh.Pop();
    mesh.Paint(Color::Hex(0xD43A2A))
        .Smooth()
        .Tube({{-0.13f, 0.09f, 0.06f}, {-0.15f, 0.12f, 0.04f}, {-0.06f, 0.14f, 0.0f}}, 0.004f, 5);
    mesh.Paint(Color::Hex(0x2A6AD4))
        .Tube({{-0.13f, 0.09f, -0.06f}, {-0.16f, 0.13f, -0.02f}, {-0.06f, 0.14f, 0.03f}}, 0.004f, 5);
    return mesh.Take();
}

namespace {

std::shared_ptr<Mesh> WeaponMesh(const std::string& id) {
    // One mesh per id for the whole run, shared by whoever asks. The function given to Mesh holds
    // its own copy of the id, so it doesn't depend on the caller's string. There is no lock, so
    // calls must not overlap between threads.
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
    auto found = meshes.find(id);
    if (found == meshes.end()) {
        found = meshes.emplace(id, std::make_shared<Mesh>([id] { return BuildWeaponMesh(id); })).first;
    }
    return found->second;
}

/// Heights and lengths along a gun's bore, in its model's space.
struct GunLine {
    float Axis;
    float Front;
    float Muzzle;
};

// Gives the points of BuildGun's bore without building the mesh. For weapon_avocet the front is
// -0.04 + 0.2 = 0.16, and the barrel and suppressor take the muzzle to 0.32.
GunLine LineOf(const Gun& gun) {
    const bool pistol = gun.Kind == Kind::Pistol || gun.Kind == Kind::Revolver;
    const float front = (pistol ? -0.04f : -0.09f) + gun.Receiver;
    return {.Axis = 0.035f + gun.Height * (pistol ? 0.7f : 0.65f),
            .Front = front,
            .Muzzle = front + gun.Handguard + gun.Barrel +
                      (gun.Suppressor    ? 0.14f
                       : gun.MuzzleBrake ? 0.05f
                                         : 0)};
}

/// A pistol's left hand cups the right under the grip; a long gun's lies under the middle of the hand-guard, palm
/// up, fingers round its far side.
LocalPose LeftHandPoseOf(const Gun& gun) {
    const bool pistol = gun.Kind == Kind::Pistol || gun.Kind == Kind::Revolver;
    const GunLine line = LineOf(gun);
    // The hand lies 0.035 under the bore. On weapon_clinker that is a height of 0.0455, and half
    // the 0.22 handguard past the front of 0.23 gives 0.34. A handguard shorter than 0.1, or none,
    // counts as 0.1.
    return {.Position = {0, line.Axis - 0.035f, pistol ? 0.0f : line.Front + std::max(gun.Handguard, 0.1f) * 0.5f},
            .Rotation = Euler(-20, 0, 80)};
}

void BuildWeaponTemplate(SceneObject& root, const std::string& id) {
    // Its details are of millimetres: coarser sooner than a figure.
    MeshRenderer& renderer = AddMesh(root.AddChild("Model"), WeaponMesh(id));
    renderer.DetailLevels = {{3, 0.01f}, {6, 0.02f}, {12, 0.04f}};
    const auto [weapon, skin] = SplitItem(id);
    const auto found = Guns().find(weapon);
    // Goes by the name, since grenades have no row in Guns. They get the plain view, guns the
    // GunWeaponView.
    const bool grenade = weapon.find("grenade") != std::string_view::npos;
    const Gun gun = found != Guns().end() ? found->second : DefaultGun(id);
    const GunLine line = LineOf(gun);
    WeaponView& view = grenade ? root.Add<WeaponView>() : root.Add<GunWeaponView>();
    view._meshRenenderer = renderer;
    const auto point = [&](const char* name, Vec3 at) {
        SceneObject& object = root.AddChild(name);
        object.SetLocalPosition(at);
        return Handle<SceneObject>(object);
    };
    // The model is built round the right hand's grip, so this point is the origin itself.
    view._pointHandR = point("HandR", {});
    if (grenade) {
        view._pointCenter = point("Center", {});
        view._pointMuzzle = point("Muzzle", {0, 0.06f, 0});
        view._pointHandL = point("HandL", {-0.02f, 0, 0});
        // A grenade has no ejector, impact, trail or muzzle flash, so those fields keep their
        // defaults.
        return;
    }
    // Halfway between receiver front and muzzle, then drawn back by 0.3 of the stock's length. On
    // weapon_clinker: 0.555 - 0.078 = 0.477.
    view._pointCenter = point("Center", {0, line.Axis, (line.Front + line.Muzzle) * 0.5f - gun.StockLength * 0.3f});
    view._pointMuzzle = point("Muzzle", {0, line.Axis, line.Muzzle});
    // The cases leave on the right, over the front of the receiver.
    view._shellEjector = point("ShellEjector", {0.03f, line.Axis + 0.01f, line.Front - gun.Receiver * 0.3f});
    const LocalPose hand = LeftHandPoseOf(gun);
    view._pointHandL = point("HandL", hand.Position);
    view._pointHandL->SetLocalRotation(hand.Rotation);
    view._impactTemplate = ShotEffects::Impact;
    view._impactEnemyTemplate = ShotEffects::ImpactEnemy;
    view._trailTemplate = ShotEffects::Tracer;
    // The flash hangs from the muzzle point, so that point has to be made first.
    view.MuzzleParticleSystem = ShotEffects::AddMuzzleFlash(*view._pointMuzzle);
    view._muzzleFlash = view.MuzzleParticleSystem->Object();
}

} // namespace

// Returns a view into itemId, as SplitItem does. For "weapon_he_grenade_standard" it is
// "weapon_he_grenade".
std::string_view WeaponIdOfItem(std::string_view itemId) {
    return SplitItem(itemId).first;
}

const std::map<std::string, LocalPose, std::less<>>& LeftHandPoses() {
    static const std::map<std::string, LocalPose, std::less<>> poses = [] {
        std::map<std::string, LocalPose, std::less<>> made;
        // Poses exist for the rows of Guns alone; grenades and the default ids have none.
        for (const auto& [id, gun] : Guns()) {
            made.emplace(id, LeftHandPoseOf(gun));
        }
        return made;
    }();
    return poses;
}

void AddGrenadeModel(SceneObject& model, bool flash) {
    // The standard item ids are used as keys, so a grenade in the world shares its mesh with the
    // one in the hand.
    AddMesh(model, WeaponMesh(flash ? "weapon_flash_grenade_standard" : "weapon_he_grenade_standard"));
}

Image WeaponIcon(std::string_view itemId, int width, int height) {
    const std::string id(itemId);
    // The gun lies along Z, so a turn of 90 degrees shows it from the side. The function keeps its
    // own copy of the id.
    return RenderPicture([id](SceneObject& root) { AddMesh(root, WeaponMesh(id)); },
                         {.Width = width, .Height = height, .Pitch = 0, .Yaw = -90});
}

void RegisterWeaponModels() {
    for (const std::string& id : WeaponModelIds()) {
        // Registers a recipe under the id's path; the lambda owns its id, so it can run long after
        // this loop.
        Resources::AddTemplate(WeaponModelPath(id), [id](SceneObject& root) { BuildWeaponTemplate(root, id); });
    }
    Resources::AddTemplate("Items/Weapons/_Bomb", [](SceneObject& root) {
        // The bomb has no item id and so no place in WeaponMesh; this static gives its copies one
        // mesh to share.
        static const std::shared_ptr<Mesh> bomb = std::make_shared<Mesh>([] { return BuildBombMesh(); });
        AddMesh(root, bomb);
    });
}

} // namespace kovar
