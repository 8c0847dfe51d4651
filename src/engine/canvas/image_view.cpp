/*
 * Describes images to a fingerprint and paints them, choosing the painter call by what the
 * sprite's content holds.
 */
#include "engine/canvas/image_view.h"

#include "engine/canvas/fingerprint.h"
#include "engine/canvas/painter.h"

namespace kovar {

void ImageView::Describe(Fingerprint& print) const {
    print.Add(Tint, Source.get(), Box, Fill, FillAmount, std::array{PreserveAspect, RaycastTarget});
}

void ImageView::Paint(Painter& painter) const {
    // Comes before the early return, since Describe includes the sprite's address even when
    // nothing is drawn.
    _painted = Source;
    // The negated comparison also catches an amount that is NaN.
    if (Tint.A <= 0 || (Fill != FillMethod::None && !(FillAmount > 0))) {
        return;
    }
    // Has to come before the drawing calls, which are not given the fill themselves.
    painter.SetFill(Fill, FillAmount);
    if (!Source) {
        painter.DrawShape(Box, Tint);
    } else if (const auto* picture = std::get_if<Sprite::Picture>(&Source->Content)) {
        painter.DrawPicture(*picture, PreserveAspect, Tint);
    } else if (const auto* glyph = std::get_if<char32_t>(&Source->Content)) {
        painter.DrawIcon(*glyph, Tint);
    } else {
        painter.DrawShape(std::get<Shape>(Source->Content), Tint);
    }
}

void RawImage::Describe(Fingerprint& print) const {
    print.Add(Tint, Source.get(), Uv, RaycastTarget);
}

void RawImage::Paint(Painter& painter) const {
    if (Source) {
        painter.DrawTexture(Source, Uv, Tint);
    }
}

} // namespace kovar
