/*
 * Turns names into sprites for weapons, avatars, flags and maps, through three atlases. Each atlas
 * is created on its first request and given one maker, which checks the form of the name and
 * returns null for one it does not know. Avatars become glyph sprites at once. The other kinds
 * only get a painting function, so models, flag pictures and map scenes are loaded when that
 * function runs, not when the name is looked up.
 */
#include "content/screens/match_sprites.h"

#include "content/maps/map_scene.h"
#include "content/models/weapon_models.h"
#include "engine/render/image.h"
#include "engine/scene/per_engine.h"
#include "ui/framework/kit/icons.h"

#include <algorithm>
#include <map>

namespace kovar {
namespace {

constexpr std::string_view InvertSuffix = "_invert";
constexpr std::string_view FlagFolder = "/usr/share/iso-flags-png-320x240/";

/// The model's side view, cut to its outline and made light: the tint of the image that shows it gives the colour.
/// The faint one is for an empty slot.
Image Silhouette(Image icon, bool faint) {
    // The bounds start inside out, so an icon with no pixel above alpha 8 leaves right below left
    // and is not cropped.
    int left = icon.Width(), right = -1, bottom = icon.Height(), top = -1;
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            if (icon.At(x, y).A > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    constexpr int border = 4;
    if (right >= left) {
        // Both edges count, hence the + 1: an outline over columns 40 to 471 is 432 wide and, with
        // the border on each side, gives a crop of 440 from column 36.
        icon =
            icon.Cropped(left - border, bottom - border, right - left + 1 + 2 * border, top - bottom + 1 + 2 * border);
    }
    for (Color32& pixel : icon.Pixels()) {
        // The model's shading stays as a light relief on the flat shape.
        const int light = (pixel.R * 3 + pixel.G * 6 + pixel.B) / 10;
        // Maps 0 to 255 onto 200 to 255, so even black stays light enough to take a tint: a light
        // of 100 gives 200 + 21 = 221.
        const auto shade = static_cast<std::uint8_t>(200 + light * 55 / 255);
        pixel = faint ? Color32{255, 255, 255, static_cast<std::uint8_t>(pixel.A / 3)}
                      : Color32{shade, shade, shade, pixel.A};
    }
    return icon;
}

SpritePtr MakeWeaponIcon(std::string_view name) {
    if (!name.starts_with("weapon_")) {
        return nullptr;
    }
    const bool faint = name.ends_with(InvertSuffix);
    // An owned copy, because the painting function can run after the viewed text is gone. The
    // sprite keeps the full name, so the normal and the faint outline stay apart.
    const std::string model(faint ? name.substr(0, name.size() - InvertSuffix.size()) : name);
    return Sprite::Painted(std::string(name),
                           [model, faint] { return Silhouette(WeaponIcon(model, 512, 256), faint); });
}

const std::map<std::string, char32_t, std::less<>>& AvatarGlyphs() {
    // The transparent std::less<> lets find take a string_view without building a string.
    static const std::map<std::string, char32_t, std::less<>> glyphs{
        {"avatar_user", Icons::User},     {"avatar_star", Icons::Star},     {"avatar_bolt", Icons::Bolt},
        {"avatar_anchor", 0xF13D},        {"avatar_leaf", 0xF06C},          {"avatar_paw", 0xF1B0},
        {"avatar_bug", 0xF188},           {"avatar_plane", 0xF072},         {"avatar_heart", Icons::Heart},
        {"avatar_eye", Icons::Eye},       {"avatar_fire", Icons::Fire},     {"avatar_rocket", 0xF135},
        {"avatar_shield", Icons::Shield}, {"avatar_bomb", Icons::Bomb},     {"avatar_diamond", Icons::Gem},
        {"avatar_trophy", Icons::Trophy}, {"avatar_background", Icons::Dot}};
    return glyphs;
}

/// Only names that are letters, digits and underscores reach the file system.
bool IsPlainName(std::string_view name) {
    // Upper case fails too, as do dots and slashes, so a flag's name cannot lead out of
    // FlagFolder.
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

SpritePtr MakeAvatarOrFlag(std::string_view name) {
    if (const auto glyph = AvatarGlyphs().find(name); glyph != AvatarGlyphs().end()) {
        return Sprite::FromGlyph(std::string(name), glyph->second);
    }
    if (!name.starts_with("flag_") || !IsPlainName(name)) {
        return nullptr;
    }
    // "flag_de" is de.png, and "flag__united_nations" _united_nations.png.
    const std::string file = std::string(FlagFolder) + std::string(name.substr(5)) + ".png";
    return Sprite::Painted(std::string(name), [file] {
        // A picture that does not load becomes a plain rectangle of the same 4:3 shape, so a
        // flag's place is still filled.
        std::optional<Image> flag = Image::LoadPng(file);
        return flag ? std::move(*flag) : Image(4, 3, Color32{46, 60, 77, 255});
    });
}

constexpr std::string_view MinimapPrefix = "minimap_";
constexpr int MinimapPixels = 512;

SpritePtr MakeMinimap(std::string_view name) {
    if (!name.starts_with(MinimapPrefix)) {
        return nullptr;
    }
    const std::string map(name.substr(MinimapPrefix.size()));
    // A name outside the list gets no sprite, so no load is tried for it.
    if (std::ranges::find(ShippedMaps(), map) == ShippedMaps().end()) {
        return nullptr;
    }
    return Sprite::Painted(std::string(name), [map] {
        // The scene in view is the map itself: its picture is what the camera from above sees.
        return RenderMinimap(MapFormat::Load(map), MinimapPixels);
    });
}

} // namespace

SpriteAtlasPtr MapsAtlas() {
    static const PerEngine<SpriteAtlasPtr> atlas;
    // The maker is added together with the atlas, so later calls return the same atlas without
    // adding it again.
    if (!*atlas) {
        *atlas = std::make_shared<SpriteAtlas>();
        (*atlas)->AddMaker(MakeMinimap);
    }
    return *atlas;
}

SpriteAtlasPtr AvatarsAtlas() {
    static const PerEngine<SpriteAtlasPtr> atlas;
    if (!*atlas) {
        *atlas = std::make_shared<SpriteAtlas>();
        (*atlas)->AddMaker(MakeAvatarOrFlag);
    }
    return *atlas;
}

SpriteAtlasPtr WeaponIconsAtlas() {
    static const PerEngine<SpriteAtlasPtr> atlas;
    if (!*atlas) {
        *atlas = std::make_shared<SpriteAtlas>();
        (*atlas)->AddMaker(MakeWeaponIcon);
    }
    return *atlas;
}

} // namespace kovar
