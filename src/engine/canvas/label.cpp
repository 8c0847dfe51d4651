/*
 * Measures, fits and paints text, doing the costly steps again only when their input has changed.
 * Shaped turns the text into letters measured in ems; Fitted breaks and sizes these for a
 * rectangle, and both CaretX and Paint read its result, so that the caret agrees with what is
 * drawn. The layout asks for the preferred sizes, which come from the unfitted letters.
 */
#include "engine/canvas/label.h"

#include "engine/canvas/fingerprint.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/text_layout.h"

#include <limits>

namespace kovar {

// Each stage keeps the input that it was made from. Replacing the whole struct empties WrapWidth
// and Fit too, so no result outlives the letters it came from.
struct Label::Cache {
    std::string Text;
    TextStyle Style;
    bool IsExact = false;
    std::vector<Letter> Letters;
    /// In ems.
    float UnwrappedWidth = 0;

    std::optional<float> WrapWidth;
    std::size_t WrappedLines = 1;

    std::optional<TextFit> Fit;
    TextLayout Layout;
};

namespace {

constexpr float Unlimited = std::numeric_limits<float>::max();

} // namespace

Label::Label() {
    // Lets the pointer through to what lies behind the text, unless it is set again.
    RaycastTarget = false;
}

// Defined here because deleting the cache needs its complete type, which the header only declares.
Label::~Label() = default;

Label::Cache& Label::Shaped() const {
    const TextStyle style{Bold, UpperCase, RichText};
    const bool isExact = Fonts::Current().IsExact();
    // FontSize is not compared, as the letters are in ems. IsExact is, because MeasureExactly may
    // be called after a text was measured.
    if (!_cache || _cache->Text != Text || _cache->Style != style || _cache->IsExact != isExact) {
        _cache = std::make_unique<Cache>(Cache{Text, style, isExact, ShapeText(Text, style)});
        _cache->UnwrappedWidth = WidestLine(BreakLines(_cache->Letters, Unlimited));
    }
    return *_cache;
}

const TextLayout& Label::Fitted(Vec2 size) const {
    Cache& cache = Shaped();
    if (const TextFit fit{size, FontSize, MinScale, Wrap, Ellipsis}; cache.Fit != fit) {
        cache.Fit = fit;
        cache.Layout = FitText(cache.Letters, fit);
    }
    return cache.Layout;
}

float Label::PreferredWidth() const {
    return Shaped().UnwrappedWidth * FontSize;
}

float Label::PreferredHeight() const {
    Cache& cache = Shaped();
    // In ems: a width of 280 at size 28 wraps at 10. The width has to be final by now, so the
    // horizontal layout pass comes first.
    if (const float width = Wrap ? Transform().Size().x / FontSize : Unlimited; cache.WrapWidth != width) {
        cache.WrapWidth = width;
        cache.WrappedLines = BreakLines(cache.Letters, width).size();
    }
    return static_cast<float>(cache.WrappedLines) * Fonts::LineHeight * FontSize;
}

float Label::PreferredSize(Orientation axis) const {
    return axis == Horizontal ? PreferredWidth() : PreferredHeight();
}

bool Label::Overflows() const {
    return Fitted(Transform().Size()).Overflows;
}

float Label::LineStart(const Rect& rect, float lineWidth) const {
    // The enum's order matters: 0, 1 and 2 put none, half or all of the spare width on the left. A
    // line that is too wide has negative spare width, so a centred one spills out equally on both
    // sides.
    return rect.Min.x + (rect.Width() - lineWidth) * static_cast<float>(Align) / 2;
}

float Label::CaretX(std::size_t character) const {
    const Rect rect = Transform().LocalRect();
    const TextLayout& layout = Fitted(rect.Size());
    const TextLine& line = layout.Lines.front();
    const float x = character < line.Letters.size() ? line.Letters[character].X : line.Width;
    return LineStart(rect, line.Width * layout.FontSize) + x * layout.FontSize;
}

void Label::Describe(Fingerprint& print) const {
    print.Add(Text, Tint, Vec4(FontSize, MinScale, ShadowOffset), Align, AlignVertically, OutlineWidth, OutlineColor,
              ShadowColor, std::array{Bold, UpperCase, Wrap, RichText, Ellipsis, RaycastTarget});
}

void Label::Paint(Painter& painter) const {
    const Rect& rect = painter.Area();
    const TextLayout& layout = Fitted(rect.Size());
    const float size = layout.FontSize;
    const float spare = rect.Height() - static_cast<float>(layout.Lines.size()) * Fonts::LineHeight * size;
    const float top = rect.Max.y - spare * static_cast<float>(AlignVertically) / 2;

    const auto pass = [&](Vec2 offset, float spread, const Color* ink) {
        // Centres capitals in the line: the baseline is 0.93 em below its top, which leaves 0.27
        // em above them and below.
        Vec2 pen(0, top + offset.y - (Fonts::LineHeight + Fonts::CapHeight) / 2 * size);
        for (const TextLine& line : layout.Lines) {
            const float start = LineStart(rect, line.Width * size) + offset.x;
            for (const Letter& letter : line.Letters) {
                if (letter.Code > U' ') {
                    // The tint's alpha is taken out here and multiplied in below for every ink, so
                    // that it counts once.
                    Color color = ink ? *ink : letter.Ink.value_or(Tint.WithAlpha(1));
                    color.A *= Tint.A;
                    pen.x = start + letter.X * size;
                    painter.DrawLetter(letter.Code, letter.Bold, size, spread, pen, color);
                }
            }
            pen.y -= Fonts::LineHeight * size;
        }
    };
    // Each pass covers the whole text before the next, so that no letter's outline lies over its
    // neighbour's face.
    if (ShadowOffset != Vec2(0)) {
        pass(ShadowOffset, OutlineWidth, &ShadowColor);
    }
    if (OutlineWidth > 0) {
        pass({}, OutlineWidth, &OutlineColor);
    }
    pass({}, 0, nullptr);
}

} // namespace kovar
