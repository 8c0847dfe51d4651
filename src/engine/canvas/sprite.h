#pragma once

#include "engine/canvas/shape.h"

#include <variant>

namespace kovar {

class Image;
class Texture;
struct Sprite;

using SpritePtr = std::shared_ptr<const Sprite>;

/// A named picture for an ImageView: pixels, a character of the fonts, or a shape.
struct Sprite {
    struct Picture {
        /// Must not change once it has been drawn; a RawImage shows a texture that does.
        std::shared_ptr<Texture> Source;
        /// Nine-slice: so many pixels at each side are drawn as as many canvas units, and only the rest stretches.
        Insets Border;
    };

    std::string Name;
    std::variant<Picture, char32_t, Shape> Content;

    static SpritePtr FromTexture(std::string name, std::shared_ptr<Texture> texture, Insets border = {});
    /// `paint` runs when the sprite is first drawn, which in a headless process is never.
    static SpritePtr Painted(std::string name, std::function<Image()> paint, Insets border = {});
    /// White, centred, and as high as the smaller side of the rectangle.
    static SpritePtr FromGlyph(std::string name, char32_t glyph);
    static SpritePtr FromShape(std::string name, Shape shape);
};

} // namespace kovar
