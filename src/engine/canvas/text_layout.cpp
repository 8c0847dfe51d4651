/*
 * Turns a string into letters, breaks them into lines and shrinks the font step by step until they
 * fit a box. ShapeText comes first: it obeys the tags and gives the letters their ink, weight,
 * advance and kerning, so later steps need no parsing. Widths are in ems, which lets FitText break
 * the same letters anew at each size by dividing the box by the font size instead of scaling the
 * letters.
 */
#include "engine/canvas/text_layout.h"

#include "engine/canvas/fonts.h"
#include "engine/core/strings.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <limits>

namespace kovar {

namespace {

constexpr std::size_t MaxTextBytes = 32'768;
constexpr std::size_t MaxTagLength = 20;
constexpr char32_t EllipsisMark = U'…';
constexpr float ShrinkStep = 0.04f;
/// In ems. A box that was sized to its text must hold it in spite of rounding.
constexpr float Slack = 0.01f;

std::optional<Color> ParseColor(std::string_view text) {
    constexpr std::pair<std::string_view, Color> named[] = {
        {"white", Colors::White}, {"grey", Colors::Grey}, {"black", Colors::Black},  {"red", Colors::Red},
        {"green", Colors::Green}, {"blue", Colors::Blue}, {"yellow", Colors::Yellow}};
    for (const auto& [name, color] : named) {
        if (text == name) {
            return color;
        }
    }
    const auto bytes = text.starts_with('#') ? Strings::FromHex(text.substr(1)) : std::nullopt;
    if (!bytes || bytes->size() < 3 || bytes->size() > 4) {
        return std::nullopt;
    }
    // "#ff8000" has three bytes, so the fourth channel, alpha, becomes 1.
    const auto channel = [&](std::size_t i) { return i < bytes->size() ? static_cast<float>((*bytes)[i]) / 255 : 1; };
    return Color{channel(0), channel(1), channel(2), channel(3)};
}

struct Markup {
    std::vector<Color> Inks;
    int BoldDepth = 0;

    /// `text` starts with "<". Returns the length of the tag that it obeyed, or 0.
    std::size_t Take(std::u32string_view text) {
        // The limit includes both brackets. The tag is put in lower case because ShapeText may
        // have raised it along with the text. A tag that is not obeyed gives 0 and stays visible
        // as text.
        const std::size_t end = text.substr(0, MaxTagLength).find(U'>');
        return end != std::u32string_view::npos && Obey(Strings::ToLower(Utf8::Encode(text.substr(1, end - 1))))
                   ? end + 1
                   : 0;
    }

    bool Obey(std::string_view tag) {
        constexpr std::string_view colorPrefix = "color=";
        if (tag == "b" || tag == "/b") {
            BoldDepth = std::max(0, BoldDepth + (tag == "b" ? 1 : -1));
            return true;
        }
        if (tag == "/color") {
            // On a closing tag without an opening one, the max keeps the unsigned size from
            // wrapping below 0.
            Inks.resize(std::max<std::size_t>(Inks.size(), 1) - 1);
            return true;
        }
        const auto ink = tag.starts_with(colorPrefix) ? ParseColor(tag.substr(colorPrefix.size())) : std::nullopt;
        if (ink) {
            Inks.push_back(*ink);
        }
        return ink.has_value();
    }
};

bool MayBreakBetween(char32_t before, char32_t after) {
    // The space is among these, so a line breaks after a space and not before it.
    constexpr std::u32string_view neverFirst = U" ,.!?:;)、。，．！？：；）」』ーっッゃゅょャュョ";
    constexpr std::u32string_view neverLast = U"(（「『";
    if (neverFirst.find(after) != std::u32string_view::npos || neverLast.find(before) != std::u32string_view::npos) {
        return false;
    }
    return before == U' ' || before == U'-' || IsIdeograph(before) || IsIdeograph(after);
}

void Append(TextLine& line, Letter letter) {
    // Kerning belongs to a pair of letters, so the first of a line goes without it, whatever stood
    // before it in the text.
    letter.X = line.Letters.empty() ? 0 : line.Width + letter.Kerning;
    line.Width = letter.X + letter.Advance;
    line.Letters.push_back(letter);
}

void DropLast(TextLine& line) {
    line.Letters.pop_back();
    line.Width = line.Letters.empty() ? 0 : line.Letters.back().X + line.Letters.back().Advance;
}

/// Moves letters from `rest` into a line until it is full.
TextLine TakeLine(std::span<const Letter>& rest, float width, bool& splitWord) {
    TextLine line;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i > 0 && MayBreakBetween(rest[i - 1].Code, rest[i].Code)) {
            lastBreak = i;
        }
        Append(line, rest[i]);
        // The first letter is taken even if it is too wide, or BreakLines would never end. Spaces
        // may stick out, since they are dropped at the break.
        if (i > 0 && line.Width > width + Slack && rest[i].Code != U' ') {
            splitWord |= lastBreak == 0;
            // With letters of 0.5 em, no kerning and a width of 2.2, "ab cd" overflows at the d.
            // The last break is before the c, so "ab" stays, the space vanishes and "cd" is left
            // in rest.
            const std::size_t count = lastBreak > 0 ? lastBreak : i;
            while (line.Letters.size() > count || (!line.Letters.empty() && line.Letters.back().Code == U' ')) {
                DropLast(line);
            }
            rest = rest.subspan(count);
            return line;
        }
    }
    rest = {};
    return line;
}

void EndWithEllipsis(TextLine& line, float width) {
    // The mark takes over the ink and weight of the line's last letter. In a box too narrow for
    // both, the letters all go and the mark stands alone.
    Letter mark = line.Letters.empty() ? Letter() : line.Letters.back();
    mark.Code = EllipsisMark;
    mark.Kerning = 0;
    mark.Advance = Fonts::Current().Advance(EllipsisMark, mark.Bold);
    while (!line.Letters.empty() && (line.Width + mark.Advance > width || line.Letters.back().Code == U' ')) {
        DropLast(line);
    }
    Append(line, mark);
}

/// The outer lines need no leading.
std::size_t LinesThatFit(float height) {
    // The first line takes 1 em and each further one a LineHeight, so a box of 1 em and two line
    // heights holds three lines. The answer is at least one, even for a box lower than a line.
    return static_cast<std::size_t>(std::max(0, FloorToInt((height + Slack - 1) / Fonts::LineHeight))) + 1;
}

void CutShort(std::vector<TextLine>& lines, Vec2 box) {
    // Asked before the resize, after which the loss could not be seen. The last line that remains
    // then gets the mark even if it fits by itself.
    const bool dropsLines = lines.size() > LinesThatFit(box.y);
    lines.resize(std::min(lines.size(), LinesThatFit(box.y)));
    for (TextLine& line : lines) {
        if (line.Width > box.x + Slack || (dropsLines && &line == &lines.back())) {
            EndWithEllipsis(line, box.x);
        }
    }
}

} // namespace

std::vector<Letter> ShapeText(std::string_view text, TextStyle style) {
    text = text.substr(0, MaxTextBytes);
    const std::u32string codes = style.UpperCase ? Utf8::Decode(Utf8::ToUpper(text)) : Utf8::Decode(text);
    Fonts& fonts = Fonts::Current();
    Markup markup;
    std::vector<Letter> letters;
    letters.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i] == U'\t' ? U' ' : codes[i];
        const std::size_t tag = style.RichText && code == U'<' ? markup.Take(std::u32string_view(codes).substr(i)) : 0;
        if (tag > 0) {
            i += tag - 1;
            continue;
        }
        Letter letter{.Code = code, .Bold = style.Bold || markup.BoldDepth > 0};
        if (!markup.Inks.empty()) {
            letter.Ink = markup.Inks.back();
        }
        // Control characters get no width but stay among the letters, because BreakLines looks for
        // the '\n'.
        if (code >= U' ') {
            letter.Kerning = letters.empty() ? 0 : fonts.Kerning(letters.back().Code, code, letter.Bold);
            letter.Advance = fonts.Advance(code, letter.Bold);
        }
        letters.push_back(letter);
    }
    return letters;
}

std::vector<TextLine> BreakLines(std::span<const Letter> letters, float width, bool* splitWord) {
    std::vector<TextLine> lines;
    bool split = false;
    for (auto start = letters.begin();; ++start) {
        const auto end = std::ranges::find(start, letters.end(), U'\n', &Letter::Code);
        std::span<const Letter> paragraph(start, end);
        // Runs once even for an empty paragraph: "a\n" gives two lines, and no letters at all give
        // one. WidestLine relies on there being a line.
        do {
            lines.push_back(TakeLine(paragraph, width, split));
        } while (!paragraph.empty());
        start = end;
        if (start == letters.end()) {
            break;
        }
    }
    if (splitWord) {
        *splitWord = split;
    }
    return lines;
}

float WidestLine(std::span<const TextLine> lines) {
    return std::ranges::max_element(lines, {}, &TextLine::Width)->Width;
}

TextLayout FitText(std::span<const Letter> letters, const TextFit& fit) {
    const float minScale = Clamp(fit.MinScale, ShrinkStep, 1);
    for (int step = 0;; ++step) {
        // With a MinScale of 0.9 the scales tried are 1, 0.96, 0.92 and 0.9. The max lands exactly
        // on minScale, so the comparison below is sure to end the loop.
        const float scale = std::max(1 - ShrinkStep * static_cast<float>(step), minScale);
        TextLayout layout{.FontSize = std::max(fit.FontSize * scale, 1.0f)};
        const Vec2 box = fit.Box / layout.FontSize;
        bool splitWord = false;
        layout.Lines = BreakLines(letters, fit.Wrap ? box.x : std::numeric_limits<float>::max(), &splitWord);
        // LinesThatFit answers at least one, so a box lower than a single line has to be tested
        // separately.
        layout.Overflows = !letters.empty() && (WidestLine(layout.Lines) > box.x + Slack || box.y + Slack < 1 ||
                                                layout.Lines.size() > LinesThatFit(box.y));
        if (scale == minScale || (!layout.Overflows && !splitWord)) {
            if (layout.Overflows && fit.Ellipsis) {
                CutShort(layout.Lines, box);
            }
            return layout;
        }
    }
}

} // namespace kovar
