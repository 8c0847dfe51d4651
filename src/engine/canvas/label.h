#pragma once

#include "engine/canvas/graphic.h"

namespace kovar {

struct TextLayout;

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// UTF-8 text. Lengths are in canvas units. Headless, no font is opened and sizes are estimates.
class Label final : public Graphic {
public:
    Label();
    ~Label() override;

    std::string Text;
    float FontSize = 28;
    bool Bold = false;
    bool UpperCase = false;
    TextAlign Align = TextAlign::Left;
    VerticalAlign AlignVertically = VerticalAlign::Middle;
    /// Breaks lines at the rectangle's width. A "\n" always breaks.
    bool Wrap = false;
    /// Obeys <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>, <b> and their closing tags. Never for a player's text.
    bool RichText = false;
    /// Text that does not fit shrinks, down to this fraction of its size.
    float MinScale = 1;
    /// Text that still does not fit is cut short with an ellipsis, instead of spilling out.
    bool Ellipsis = false;

    float OutlineWidth = 0;
    Color OutlineColor = Colors::Black;
    /// No shadow while it is zero.
    Vec2 ShadowOffset;
    Color ShadowColor = Colors::Black.WithAlpha(0.6f);

    /// Of the longest line, without wrapping.
    float PreferredWidth() const;
    /// At the present width.
    float PreferredHeight() const;
    /// Whether the text, shrunk as far as it may be, is cut short or spills out.
    bool Overflows() const;
    /// The local x at which the character with that index starts, in a text of one line.
    float CaretX(std::size_t character) const;

    void Describe(Fingerprint& print) const override;
    float PreferredSize(Orientation axis) const override;
    void Paint(Painter& painter) const override;

private:
    struct Cache;

    Cache& Shaped() const;
    const TextLayout& Fitted(Vec2 size) const;
    float LineStart(const Rect& rect, float lineWidth) const;

    mutable std::unique_ptr<Cache> _cache;
};

} // namespace kovar
