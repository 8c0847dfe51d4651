/*
 * Packs letters and small pictures into one texture when they are first asked for. FindGlyph and
 * FindPicture look in their caches, and on a miss give an image with a margin to Pack, which
 * places it on a shelf and returns texture coordinates without the margin. When room runs out, the
 * full flag stays set and the entry stays cached as empty until Reset.
 */
#include "engine/canvas/canvas_atlas.h"

#include "engine/canvas/fonts.h"

#include <algorithm>

namespace kovar {

namespace {

constexpr Color32 NoInk(255, 255, 255, 0);
constexpr int MaxSide = 4096;
constexpr int MaxPackedArea = 512 * 256;
constexpr int MaxPackedSide = 1024;
constexpr int ShelfGrain = 8;
/// Smaller letters are drawn twice as wide, so that they stay sharp between pixels.
constexpr float OversampleBelow = 64;

/// The bitmap with a margin, thickened by `spread` pixels and filtered for its oversampling.
Image InkOf(const GlyphBitmap& bitmap, int oversampling, int spread) {
    const int marginX = spread * oversampling + oversampling + 1;
    const int marginY = spread + 2;
    Image image(bitmap.Width + 2 * marginX, bitmap.Height + 2 * marginY, NoInk);
    for (int dy = -spread; dy <= spread; ++dy) {
        for (int dx = -spread * oversampling; dx <= spread * oversampling; ++dx) {
            const float distance = glm::length(Vec2(dx, dy) / Vec2(oversampling, 1));
            // Full within `spread` pixels, then fading to 0 over one more. Without spread, a
            // single pass at weight 1 copies the bitmap.
            const float weight = Clamp01(static_cast<float>(spread) + 1 - distance);
            for (int y = 0; y < bitmap.Height; ++y) {
                for (int x = 0; x < bitmap.Width; ++x) {
                    std::uint8_t& alpha = image.At(x + marginX + dx, y + marginY + dy).A;
                    const float coverage = bitmap.Coverage[static_cast<size_t>(y) * bitmap.Width + x];
                    alpha = std::max(alpha, static_cast<std::uint8_t>(coverage * weight));
                }
            }
        }
    }
    for (int y = 0; oversampling > 1 && y < image.Height(); ++y) {
        for (int x = 0; x + 1 < image.Width(); ++x) {
            // Going left to right, the neighbour is still unfiltered. Averaging moves the ink half
            // a texel to the left, which `filterShift` in FindGlyph makes up for.
            image.At(x, y).A = static_cast<std::uint8_t>((image.At(x, y).A + image.At(x + 1, y).A) / 2);
        }
    }
    return image;
}

// The border pixels are repeated outwards, so that filtering at the picture's edge does not blend
// in its neighbours on the sheet.
Image WithRepeatedEdge(const Image& source) {
    Image image(source.Width() + 2, source.Height() + 2);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            image.At(x, y) =
                source.At(std::clamp(x - 1, 0, source.Width() - 1), std::clamp(y - 1, 0, source.Height() - 1));
        }
    }
    return image;
}

} // namespace

const TexturePtr& CanvasAtlas::Sheet() {
    if (!_sheet) {
        Image pixels(_side, _side, NoInk);
        pixels.Paste(Image(WhiteSize, WhiteSize, Colors::White), 0, 0);
        _sheet = std::make_shared<Texture>(std::move(pixels));
        // The white square takes the start of the first shelf. Pack relies on there being a shelf.
        _shelves = {{0, ShelfGrain, WhiteSize}};
    }
    return _sheet;
}

void CanvasAtlas::Reset(bool grow) {
    // Worked out before the assignment below puts _side back to its default.
    const int side = grow ? std::min(_side * 2, MaxSide) : _side;
    *this = {};
    _side = side;
}

std::optional<Rect> CanvasAtlas::Pack(const Image& pixels) {
    Texture& sheet = *Sheet();
    // Rounds up to a multiple of 8, as 13 to 16, so that images of similar height share shelves.
    const int height = (pixels.Height() + ShelfGrain - 1) / ShelfGrain * ShelfGrain;
    auto shelf = std::ranges::find_if(_shelves, [&](const Shelf& candidate) {
        return candidate.Height == height && candidate.Used + pixels.Width() <= _side;
    });
    if (shelf == _shelves.end()) {
        // Shelves are stacked without gaps, so free space starts below the last one.
        const int y = _shelves.back().Y + _shelves.back().Height;
        if (y + height > _side || pixels.Width() > _side) {
            _isFull = true;
            return std::nullopt;
        }
        shelf = _shelves.insert(shelf, {y, height, 0});
    }
    const Vec2 corner(shelf->Used, shelf->Y);
    sheet.Update(pixels, shelf->Used, shelf->Y);
    shelf->Used += pixels.Width();
    const auto side = static_cast<float>(_side);
    return Rect{(corner + 1.0f) / side, (corner + Vec2(pixels.Width(), pixels.Height()) - 1.0f) / side};
}

CanvasAtlas::Glyph CanvasAtlas::FindGlyph(char32_t code, bool bold, float size, int spread) {
    // From the top: code, size in quarter pixels, seven bits of spread, bold. Sizes 12.3 and 12.25
    // share an entry, drawn at whichever came first.
    const std::uint64_t key = std::uint64_t{code} << 32 | RoundToInt(size * 4) << 8 | spread << 1 | int{bold};
    const auto [entry, isNew] = _glyphs.try_emplace(key);
    if (!isNew) {
        return entry->second;
    }
    const int oversampling = size < OversampleBelow ? 2 : 1;
    const GlyphBitmap bitmap = Fonts::Current().Rasterize(code, bold, size, oversampling);
    if (bitmap.Coverage.empty()) {
        return {};
    }
    const Image ink = InkOf(bitmap, oversampling, spread);
    if (const auto uv = Pack(ink)) {
        // The box covers the ink and its margin, less the texel that Pack leaves out on each side.
        // At oversampling 2 without spread, a bitmap 20 texels wide gives 24, so a box of 12
        // pixels.
        const Vec2 inner = Vec2(ink.Width(), ink.Height()) - 2.0f;
        const Vec2 filterShift(static_cast<float>(oversampling - 1) / 2, 0);
        const Vec2 min =
            Vec2(bitmap.Left, bitmap.Bottom) - (inner - Vec2(bitmap.Width, bitmap.Height)) / 2.0f + filterShift;
        const Vec2 texelsPerPixel(oversampling, 1);
        entry->second = {*uv, {min / texelsPerPixel, (min + inner) / texelsPerPixel}};
    }
    return entry->second;
}

std::optional<Rect> CanvasAtlas::FindPicture(const TexturePtr& picture, Vec2 pixels) {
    int width = picture->Width();
    int height = picture->Height();
    // A 256 pixel square wanted at 100 is halved once, to 128, as 64 would be too small.
    while (width > 1 && height > 1 && static_cast<float>(width) >= 2 * pixels.x &&
           static_cast<float>(height) >= 2 * pixels.y) {
        width /= 2;
        height /= 2;
    }
    if (std::max(width, height) > MaxPackedSide || width * height > MaxPackedArea) {
        return std::nullopt;
    }
    // Each halving changes the width, so the width tells the stored sizes of a picture apart.
    const auto [entry, isNew] = _pictures.try_emplace({picture, width});
    if (isNew) {
        const Image& whole = picture->Pixels();
        entry->second = Pack(WithRepeatedEdge(width == whole.Width() ? whole : whole.Resized(width, height)));
    }
    return entry->second;
}

} // namespace kovar
