#pragma once

#include "engine/core/bytes.h"
#include "engine/scene/per_engine.h"

#include <array>
#include <unordered_map>

namespace kovar {

/// How much of each pixel a character covers, bottom row first.
struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    /// Of the lower left corner, from the pen on the baseline.
    int Left = 0;
    int Bottom = 0;
    Bytes Coverage;
};

/// The typeface and its fallbacks for icons, symbols and CJK; each is opened when a character first needs it.
/// Measures are in ems and unhinted, so that a layout is the same at every window size.
class Fonts {
public:
    static constexpr float LineHeight = 1.2f;
    static constexpr float CapHeight = 0.66f;

    Fonts();
    ~Fonts();

    static Fonts& Current() { return EngineService<Fonts>(); }

    /// Without a window, measures are estimates and no font is opened, unless this is called.
    void MeasureExactly() { _exact = true; }
    bool IsExact() const { return _exact; }
    int OpenedCount() const;

    float Advance(char32_t code, bool bold);
    float Kerning(char32_t left, char32_t right, bool bold);
    /// `size` is the em in pixels. The bitmap is `oversampling` times as wide as that asks for.
    GlyphBitmap Rasterize(char32_t code, bool bold, float size, int oversampling);

private:
    class Face;

    Face* Open(std::size_t index);
    /// Turns `code` into the replacement mark if no face has it. Null if there is no font at all.
    Face* FaceFor(char32_t& code, bool bold);

    std::vector<std::unique_ptr<Face>> _faces;
    std::unordered_map<std::uint64_t, float> _measures;
    bool _exact;
};

/// Written without spaces, so a line may break on either side of it.
bool IsIdeograph(char32_t code);

} // namespace kovar
