#include "content/screens/match_sprites.h"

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

SpritePtr MakeWeaponIcon(std::string_view name) {
    if (!name.starts_with("weapon_")) {
        return nullptr;
    }
    const bool invert = name.ends_with(InvertSuffix);
    const std::string model(invert ? name.substr(0, name.size() - InvertSuffix.size()) : name);
    return Sprite::Painted(std::string(name), [model, invert] {
        Image icon = WeaponIcon(model, 256, 128);
        if (invert) {
            for (Color32& pixel : icon.Pixels()) {
                pixel = Color32{255, 255, 255, static_cast<std::uint8_t>(pixel.A / 3)};
            }
        }
        return icon;
    });
}

const std::map<std::string, char32_t, std::less<>>& AvatarGlyphs() {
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
        std::optional<Image> flag = Image::LoadPng(file);
        return flag ? std::move(*flag) : Image(4, 3, Color32{46, 60, 77, 255});
    });
}

} // namespace

SpriteAtlasPtr WeaponIconsAtlas() {
    static const PerEngine<SpriteAtlasPtr> atlas;
    if (!*atlas) {
        *atlas = std::make_shared<SpriteAtlas>();
        (*atlas)->AddMaker(MakeWeaponIcon);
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

} // namespace kovar
