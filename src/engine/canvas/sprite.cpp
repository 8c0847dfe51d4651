/*
 * Wraps a texture, a glyph or a shape in a shared sprite that is const from then on; the type of
 * the content tells the three apart.
 */
#include "engine/canvas/sprite.h"

#include "engine/render/texture.h"

namespace kovar {

SpritePtr Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture, Insets border) {
    return std::make_shared<Sprite>(Sprite{std::move(name), Picture{std::move(texture), border}});
}

SpritePtr Sprite::Painted(std::string name, std::function<Image()> paint, Insets border) {
    // Mipmaps keep the picture smooth where it is drawn smaller than it was painted.
    return FromTexture(std::move(name), std::make_shared<Texture>(std::move(paint), TextureOptions{.Mipmaps = true}),
                       border);
}

SpritePtr Sprite::FromGlyph(std::string name, char32_t glyph) {
    return std::make_shared<Sprite>(Sprite{std::move(name), glyph});
}

SpritePtr Sprite::FromShape(std::string name, Shape shape) {
    return std::make_shared<Sprite>(Sprite{std::move(name), shape});
}

} // namespace kovar
