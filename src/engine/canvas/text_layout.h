#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kovar {

struct TextStyle {
    bool Bold = false;
    bool UpperCase = false;
    bool RichText = false;

    bool operator==(const TextStyle&) const = default;
};

/// Lengths are in ems.
struct Letter {
    char32_t Code = 0;
    bool Bold = false;
    /// From a colour tag.
    std::optional<Color> Ink;
    /// Against the letter before.
    float Kerning = 0;
    float Advance = 0;
    /// From the start of its line, once it is in one.
    float X = 0;
};

struct TextLine {
    std::vector<Letter> Letters;
    float Width = 0;
};

struct TextFit {
    Vec2 Box;
    float FontSize = 0;
    float MinScale = 1;
    bool Wrap = false;
    bool Ellipsis = false;

    bool operator==(const TextFit&) const = default;
};

struct TextLayout {
    std::vector<TextLine> Lines;
    /// After shrinking.
    float FontSize = 0;
    bool Overflows = false;
};

/// Takes any bytes. A tag that it does not know stays in the text.
std::vector<Letter> ShapeText(std::string_view text, TextStyle style);
/// At least one line. `width` is in ems; a word that is wider is split, and then `splitWord` is set.
std::vector<TextLine> BreakLines(std::span<const Letter> letters, float width, bool* splitWord = nullptr);
float WidestLine(std::span<const TextLine> lines);
TextLayout FitText(std::span<const Letter> letters, const TextFit& fit);

} // namespace kovar
