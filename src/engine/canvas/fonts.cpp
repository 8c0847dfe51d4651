/*
 * Measures and rasterises characters with SDL_ttf, taking each from the first suitable face that
 * has it. Faces are opened when first needed and then kept. Advances and kernings are in ems, to
 * be multiplied by the font size, and share one cache. While _exact is false, measures are
 * estimates that need no font file, but Rasterize still uses the real faces.
 */
#include "engine/canvas/fonts.h"

#include "engine/core/console.h"
#include "engine/core/utf8.h"
#include "engine/render/screen.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace kovar {

namespace {

// Indexes both FontFiles and _faces, so the order here must match that of the files.
enum FaceIndex : std::size_t { Regular, Bold, IconFace, Symbols, BoldSymbols, Ideographs };

constexpr std::array FontFiles = {
    "/usr/share/fonts/truetype/play/Play-Regular.ttf",
    "/usr/share/fonts/truetype/play/Play-Bold.ttf",
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

constexpr char32_t ReplacementMark = 0xFFFD;
/// The library measures in whole pixels, so it is asked at a size where those are fine enough.
constexpr int MeasuringSize = 1000;
/// Sizes are whole points. At this resolution a point is a quarter of a pixel.
constexpr unsigned QuarterPixelDpi = 18;
constexpr float EstimatedAdvance = 0.55f;
/// In ems, for the face that has no bold of its own.
constexpr float BoldSmear = 0.035f;

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool IsIcon(char32_t code) {
    return code >= 0xF000 && code <= 0xF2FF;
}

// Bit 0 is the weight, `right` starts at bit 1 and `left` at bit 33, so the parts cannot overlap.
// A plain advance has 0 as `left`, which no kerning pair has: a bold 'A' (65) gives 131.
std::uint64_t MeasureKey(char32_t left, char32_t right, bool bold) {
    return std::uint64_t{left} << 33 | std::uint64_t{right} << 1 | std::uint64_t{bold};
}

/// `surface` is 8 bits of coverage, top row first, with the pen at (penX, penY).
GlyphBitmap Trimmed(const SDL_Surface& surface, int penX, int penY) {
    const auto at = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(surface.pixels)[y * surface.pitch + x];
    };
    int left = surface.w;
    int top = surface.h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (at(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    // No pixel was covered, as with a space.
    if (right < 0) {
        return {};
    }
    // Bottom counts upwards from the baseline: with penY 20, a lowest row of 19 gives 0, and one
    // of 24 gives -5 for a descender. The rows are then stored from the bottom up.
    GlyphBitmap bitmap{right - left + 1, bottom - top + 1, left - penX, penY - bottom - 1, {}};
    for (int y = bottom; y >= top; --y) {
        for (int x = left; x <= right; ++x) {
            bitmap.Coverage.push_back(at(x, y));
        }
    }
    return bitmap;
}

/// Smears the bitmap to the right.
GlyphBitmap Thickened(const GlyphBitmap& thin, int pixels) {
    GlyphBitmap thick{thin.Width + pixels, thin.Height, thin.Left - pixels / 2, thin.Bottom, {}};
    thick.Coverage.resize(static_cast<size_t>(thick.Width) * thick.Height);
    for (std::size_t i = 0; i < thin.Coverage.size(); ++i) {
        // Each row of the result is `pixels` longer, so the index moves on by that much per row.
        // With width 5 and 2 pixels, index 7 (row 1, column 2) becomes 9, the same place in rows
        // of 7, and covers 9 to 11. Empty bitmaps never get here, so Width is not zero in the
        // division.
        for (std::uint8_t& coverage : std::span(thick.Coverage).subspan(i + i / thin.Width * pixels, pixels + 1)) {
            coverage = std::max(coverage, thin.Coverage[i]);
        }
    }
    return thick;
}

} // namespace

bool IsIdeograph(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

// Holds the same file twice, so that drawing at changing sizes never disturbs the copy that
// measures at its fixed size without hinting.
class Fonts::Face {
public:
    Face(const char* file, bool hinted) {
        TTF_Init();
        _measuring.reset(TTF_OpenFont(file, MeasuringSize));
        _drawing.reset(TTF_OpenFont(file, MeasuringSize));
        if (!IsOpen()) {
            Console::Error("Cannot open the font {}", file);
            return;
        }
        TTF_SetFontHinting(_measuring.get(), TTF_HINTING_NONE);
        TTF_SetFontHinting(_drawing.get(), hinted ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
    }

    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // The library counts its TTF_Init calls, so each face pairs its own with a TTF_Quit. The fonts
    // must be closed before that, and the members' own destructors would run too late.
    ~Face() {
        _measuring.reset();
        _drawing.reset();
        TTF_Quit();
    }

    bool IsOpen() const { return _measuring && _drawing; }
    bool Has(char32_t code) const { return TTF_GlyphIsProvided32(_measuring.get(), code) != 0; }

    float Advance(char32_t code) const {
        int advance = 0;
        TTF_GlyphMetrics32(_measuring.get(), code, nullptr, nullptr, nullptr, nullptr, &advance);
        return static_cast<float>(advance) / MeasuringSize;
    }

    /// The kerning call of the library reads only old tables, so the pair is shaped; the spaces hide its overhangs.
    float Kerning(char32_t left, char32_t right) const {
        int width = 0;
        TTF_SizeUTF8(_measuring.get(), Utf8::Encode(std::u32string{U' ', left, right, U' '}).c_str(), &width, nullptr);
        // What remains after the single advances is the kerning: a width of 1.80 with letters of
        // 0.68 each and spaces of 0.25 leaves -0.06.
        return static_cast<float>(width) / MeasuringSize - Advance(left) - Advance(right) - 2 * Advance(U' ');
    }

    GlyphBitmap Rasterize(char32_t code, float size, int oversampling) {
        TTF_Font* font = _drawing.get();
        // A size of 15.3 becomes 61 points, which is 15.25 pixels at this resolution. The font is
        // resized only when size or oversampling differs from the last call; oversampling
        // stretches the width alone.
        if (const std::pair wanted(static_cast<int>(std::lround(size * 4)), oversampling);
            std::exchange(_size, wanted) != wanted) {
            TTF_SetFontSizeDPI(font, wanted.first, QuarterPixelDpi * oversampling, QuarterPixelDpi);
        }
        int minX = 0;
        int maxY = 0;
        TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, &maxY, nullptr);
        const SurfacePtr surface(TTF_RenderGlyph32_Shaded(font, code, {255, 255, 255, 255}, {0, 0, 0, 255}),
                                 SDL_FreeSurface);
        // A glyph that reaches left of its pen has the pen that far inside the surface, and one
        // that rises above the ascent has its baseline further down.
        return surface ? Trimmed(*surface, std::max(0, -minX), std::max(TTF_FontAscent(font), maxY)) : GlyphBitmap();
    }

private:
    FontPtr _measuring{nullptr, TTF_CloseFont};
    FontPtr _drawing{nullptr, TTF_CloseFont};
    std::pair<int, int> _size;
};

Fonts::Fonts() : _faces(FontFiles.size()), _exact(Screen::HasWindow()) {}

Fonts::~Fonts() = default;

int Fonts::OpenedCount() const {
    return static_cast<int>(std::ranges::count_if(_faces, [](const auto& face) { return face != nullptr; }));
}

// A face that failed to open is kept too, so its error is logged once and later calls simply
// return null.
Fonts::Face* Fonts::Open(std::size_t index) {
    if (!_faces[index]) {
        _faces[index] = std::make_unique<Face>(FontFiles[index], index != IconFace);
    }
    return _faces[index]->IsOpen() ? _faces[index].get() : nullptr;
}

// Changes `code` to the replacement mark if no face has it, so the caller must go on with the
// changed code. The result can still be null, when the symbol face itself does not open.
Fonts::Face* Fonts::FaceFor(char32_t& code, bool bold) {
    const std::size_t first = IsIcon(code) ? IconFace : bold ? Bold : Regular;
    const std::size_t symbols = bold ? BoldSymbols : Symbols;
    for (const std::size_t index : {first, symbols, std::size_t{Ideographs}}) {
        if (Face* face = Open(index); face && face->Has(code)) {
            return face;
        }
    }
    code = ReplacementMark;
    return Open(symbols);
}

float Fonts::Advance(char32_t code, bool bold) {
    if (!_exact) {
        return IsIdeograph(code) ? 1 : EstimatedAdvance;
    }
    // The key is made before FaceFor can change `code`, so a missing character is cached under its
    // own code and not looked up again.
    const auto [entry, isNew] = _measures.try_emplace(MeasureKey(0, code, bold));
    if (isNew) {
        const Face* face = FaceFor(code, bold);
        entry->second = face ? face->Advance(code) : EstimatedAdvance;
    }
    return entry->second;
}

float Fonts::Kerning(char32_t left, char32_t right, bool bold) {
    constexpr char32_t endOfAlphabets = 0x500;
    // Digits are left alone so that a running number does not jitter.
    const auto kerns = [](char32_t code) {
        return code > U' ' && code < endOfAlphabets && (code < U'0' || code > U'9');
    };
    if (!_exact || !kerns(left) || !kerns(right)) {
        return 0;
    }
    const auto [entry, isNew] = _measures.try_emplace(MeasureKey(left, right, bold));
    if (isNew) {
        // Opened directly, without the fallbacks of FaceFor: a pair is kerned only if the text
        // face has both letters.
        const Face* face = Open(bold ? Bold : Regular);
        entry->second = face && face->Has(left) && face->Has(right) ? face->Kerning(left, right) : 0;
    }
    return entry->second;
}

GlyphBitmap Fonts::Rasterize(char32_t code, bool bold, float size, int oversampling) {
    Face* face = FaceFor(code, bold);
    const GlyphBitmap bitmap = face ? face->Rasterize(code, size, oversampling) : GlyphBitmap();
    // The ideograph face serves both weights, so its bold is made by smearing: size 40 with
    // oversampling 2 gives 2.8, rounded to 3 pixels.
    const bool lacksBold = bold && face == _faces[Ideographs].get();
    return lacksBold ? Thickened(bitmap, RoundToInt(size * static_cast<float>(oversampling) * BoldSmear)) : bitmap;
}

} // namespace kovar
