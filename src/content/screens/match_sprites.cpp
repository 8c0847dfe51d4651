#include "content/screens/match_sprites.h"

#include "content/maps/map_scene.h"
#include "content/models/weapon_models.h"
#include "engine/render/image.h"
#include "engine/scene/per_engine.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr std::string_view InvertSuffix = "_invert";

/// The model's side view, cut to its outline and made light: the tint of the image that shows it gives the colour.
/// The faint one is for an empty slot.
Image Silhouette(Image icon, bool faint) {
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
        icon =
            icon.Cropped(left - border, bottom - border, right - left + 1 + 2 * border, top - bottom + 1 + 2 * border);
    }
    for (Color32& pixel : icon.Pixels()) {
        // The model's shading stays as a light relief on the flat shape.
        const int light = (pixel.R * 3 + pixel.G * 6 + pixel.B) / 10;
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
    const std::string model(faint ? name.substr(0, name.size() - InvertSuffix.size()) : name);
    return Sprite::Painted(std::string(name),
                           [model, faint] { return Silhouette(WeaponIcon(model, 512, 256), faint); });
}

constexpr std::string_view MinimapPrefix = "minimap_";
constexpr int MinimapPixels = 512;

SpritePtr MakeMinimap(std::string_view name) {
    if (!name.starts_with(MinimapPrefix)) {
        return nullptr;
    }
    const std::string map(name.substr(MinimapPrefix.size()));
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
    if (!*atlas) {
        *atlas = std::make_shared<SpriteAtlas>();
        (*atlas)->AddMaker(MakeMinimap);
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
