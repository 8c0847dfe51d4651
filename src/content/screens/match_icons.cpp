#include "content/screens/match_icons.h"

#include "content/models/weapon_models.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/per_engine.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kovar {
namespace {

constexpr std::string_view FlagsFolder = "/usr/share/iso-flags-png-320x240/";

/// The avatars' glyphs of the icon font.
constexpr std::array<std::pair<std::string_view, char32_t>, 16> AvatarGlyphs{{
    {"anchor", 0xF13D},
    {"bolt", 0xF0E7},
    {"bomb", 0xF1E2},
    {"bug", 0xF188},
    {"diamond", 0xF219},
    {"eye", 0xF06E},
    {"fire", 0xF06D},
    {"heart", 0xF004},
    {"leaf", 0xF06C},
    {"paw", 0xF1B0},
    {"plane", 0xF072},
    {"rocket", 0xF135},
    {"shield", 0xF132},
    {"star", 0xF005},
    {"trophy", 0xF091},
    {"user", 0xF007},
}};

bool PlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

SpritePtr WeaponSprite(std::string_view name) {
    const std::vector<std::string>& models = WeaponModelIds();
    // A weapon's own icon is that of its standard finish.
    std::string model(name);
    if (std::ranges::find(models, model) == models.end()) {
        model += "_standard";
        if (std::ranges::find(models, model) == models.end()) {
            return nullptr;
        }
    }
    return Sprite::Painted(std::string(name), [model] { return WeaponIcon(model, 256, 128); });
}

SpritePtr AvatarSprite(std::string_view name) {
    const auto found = std::ranges::find(AvatarGlyphs, name.substr(7), &std::pair<std::string_view, char32_t>::first);
    return found == AvatarGlyphs.end() ? nullptr : Sprite::FromGlyph(std::string(name), found->second);
}

SpritePtr FlagSprite(std::string_view name) {
    const std::string_view file = name.substr(5);
    if (!PlainName(file)) {
        return nullptr;
    }
    const std::string path = std::string(FlagsFolder) + std::string(file) + ".png";
    return Sprite::Painted(std::string(name), [path] {
        std::optional<Image> image = Image::LoadPng(path);
        return image ? std::move(*image) : Image();
    });
}

} // namespace

SpriteAtlasPtr MatchIcons() {
    static const PerEngine<bool> ready(false);
    SpriteAtlasPtr atlas = SpriteAtlas::Named("MatchIcons");
    if (!*ready) {
        *ready = true;
        atlas->AddMaker([](std::string_view name) -> SpritePtr {
            if (name.starts_with("weapon_")) {
                return WeaponSprite(name);
            }
            if (name.starts_with("avatar_")) {
                return AvatarSprite(name);
            }
            if (name.starts_with("flag_")) {
                return FlagSprite(name);
            }
            return nullptr;
        });
    }
    return atlas;
}

} // namespace kovar
