/*
 * Supplies the shared atlas of item pictures and draws an icon for a given name. ItemIconAtlas
 * attaches MakeIcon to the atlas once; MakeIcon then tries the name against the cases, the weapon
 * models, the character items and a few avatars, in that order, and returns null if none matches.
 * Cases are painted pixel by pixel, weapons and characters are pictured from their models, and
 * avatars are glyphs.
 */
#include "content/screens/item_icons.h"

#include "content/models/character_models.h"
#include "content/models/weapon_models.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "ui/framework/kit/icons.h"
#include "ui/framework/kit/kit.h"

#include <algorithm>
#include <array>

namespace kovar {
namespace {

constexpr std::string_view AtlasName = "ItemIcons";

struct CaseIcon {
    std::string_view Name;
    Color Tint;
};

// The cases' icons, in the colours of their cases.
constexpr std::array CaseIcons{
    CaseIcon{"lootbox_supply", Color::Hex(0x7A8591)},
    CaseIcon{"lootbox_armory", Color::Hex(0x2F6FD0)},
    CaseIcon{"lootbox_outfit", Color::Hex(0x3C9A4E)},
    CaseIcon{"lootbox_elite", Color::Hex(0x8447C8)},
};

constexpr std::array<std::pair<std::string_view, char32_t>, 6> AvatarGlyphs{{
    {"avatar_fire", Icons::Fire},
    {"avatar_rocket", Icons::Bolt},
    {"avatar_shield", Icons::Shield},
    {"avatar_bomb", Icons::Bomb},
    {"avatar_diamond", Icons::Gem},
    {"avatar_trophy", Icons::Trophy},
}};

/// A case seen from the front: body, lid, handle and a round badge.
Image PaintCase(Color tint) {
    constexpr int Width = 192;
    constexpr int Height = 160;
    Image image(Width, Height);
    // Fills a rectangle that excludes x1 and y1 and is clipped to the image. Later boxes overwrite
    // earlier ones, so the dark strip and the side posts must follow the lid and the body.
    const auto box = [&](int x0, int y0, int x1, int y1, Color color) {
        for (int y = std::max(y0, 0); y < std::min(y1, Height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, Width); ++x) {
                image.At(x, y) = color;
            }
        }
    };
    const Color dark = Color::Hex(0x2A313A);
    box(56, 8, 136, 22, dark);
    // WithAlpha(1) keeps the lid opaque whatever the scaling by 0.8 does to the alpha.
    box(12, 22, 180, 56, (tint * 0.8f).WithAlpha(1));
    box(12, 56, 180, 150, tint);
    box(12, 52, 180, 60, dark);
    for (const int x : {12, 164}) {
        box(x, 22, x + 16, 150, dark);
    }
    const Color badge = Color::Hex(0xF2F5F8);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float dx = static_cast<float>(x) - 96;
            const float dy = static_cast<float>(y) - 104;
            if (dx * dx + dy * dy < 22 * 22) {
                image.At(x, y) = badge;
            }
        }
    }
    return image;
}

SpritePtr MakeIcon(std::string_view name) {
    const std::string id(name);
    if (const auto found = std::ranges::find(CaseIcons, name, &CaseIcon::Name); found != CaseIcons.end()) {
        return Sprite::Painted(id, [tint = found->Tint] { return PaintCase(tint); });
    }
    if (std::ranges::find(WeaponModelIds(), id) != WeaponModelIds().end()) {
        // The painter holds its own copy of the id, since the view passed as name may be gone by
        // the time it runs.
        return Sprite::Painted(id, [id] { return WeaponIcon(id, 320, 160); });
    }
    const auto& skins = CharacterItemModels();
    if (std::ranges::find(skins, id, &CharacterItemModel::Id) != skins.end()) {
        return Sprite::Painted(id, [id] {
            return RenderPicture(
                [id](SceneObject& root) { AddMesh(root, std::make_shared<Mesh>(BuildCharacterItemMesh(id))); },
                {.Width = 256, .Height = 256, .Pitch = 8, .Yaw = 200});
        });
    }
    for (const auto& [avatar, glyph] : AvatarGlyphs) {
        if (avatar == name) {
            return kit::IconSprite(glyph);
        }
    }
    return nullptr;
}

} // namespace

SpriteAtlasPtr ItemIconAtlas() {
    SpriteAtlasPtr atlas = SpriteAtlas::Named(AtlasName);
    // A known case name serves as the probe: once MakeIcon is attached it is found, so repeated
    // calls don't add the maker again.
    if (!atlas->Find("lootbox_supply")) {
        atlas->AddMaker(MakeIcon);
    }
    return atlas;
}

} // namespace kovar
