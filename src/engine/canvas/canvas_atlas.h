#pragma once

#include "engine/core/geometry.h"
#include "engine/render/texture.h"

#include <map>
#include <unordered_map>

namespace kovar {

/// The one texture that holds the letters and small pictures of all canvases, at the sizes at which they are drawn,
/// and a white spot for shapes. That is what lets a whole screen be one draw call.
class CanvasAtlas {
public:
    struct Glyph {
        Rect Uv;
        /// In pixels from the pen. Empty for a character without ink.
        Rect Box;
    };

    const TexturePtr& Sheet();
    Vec2 WhiteUv() const { return Vec2(WhiteSize / 2.0f / static_cast<float>(_side)); }

    /// `size` is the em in pixels, and counts to a quarter. `spread` thickens by so many pixels, for outlines.
    Glyph FindGlyph(char32_t code, bool bold, float size, int spread);
    /// The picture, halved as often as leaves it at least `pixels` large. Empty if that is too large to be packed.
    std::optional<Rect> FindPicture(const TexturePtr& picture, Vec2 pixels);

    /// Something found no room and was not drawn.
    bool IsFull() const { return _isFull; }
    /// Forgets everything, so every canvas must paint again.
    void Reset(bool grow);

private:
    static constexpr int WhiteSize = 4;

    struct Shelf {
        int Y = 0;
        int Height = 0;
        int Used = 0;
    };

    /// `pixels` has a margin of one, which the answer leaves out.
    std::optional<Rect> Pack(const Image& pixels);

    int _side = 2048;
    TexturePtr _sheet;
    std::vector<Shelf> _shelves;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::map<std::pair<TexturePtr, int>, std::optional<Rect>> _pictures;
    bool _isFull = false;
};

} // namespace kovar
