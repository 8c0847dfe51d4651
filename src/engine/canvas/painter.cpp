/*
 * Builds the triangles for shapes, pictures, icons and letters and adds them to a draw list. Begin
 * comes first, as it sets the axes, origin, scale and inherited state that the rest reads; where
 * it answers false the scale may be zero, and the drawing code divides by it. The drawing methods
 * gather vertices in local units in one shared pair of buffers, some cut them to a pending fill,
 * and Flush then moves them to the screen and empties the buffers. Much of the arithmetic turns
 * local units into whole pixels and back, to keep the edges of upright objects sharp.
 */
#include "engine/canvas/painter.h"

#include "engine/canvas/canvas_atlas.h"
#include "engine/render/screen.h"

namespace kovar {

namespace {

// In pixels. A larger character is rasterised at this size and stretched.
constexpr float MaxRasterSize = 400;
// In texels, the most by which DrawLetter asks for a glyph to be thickened.
constexpr int MaxSpread = 8;
/// In canvas units: how far a shadow or unclipped text may reach beyond a rectangle that is out of sight.
constexpr float CullingMargin = 200;

/// Keeps the side that `Normal` points to.
struct HalfPlane {
    Vec2 Point;
    Vec2 Normal;
};

// Texture coordinates and tint move along with the position, so a cut edge shows the same picture
// and shade as that spot did before the cut.
DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
    return {Lerp(a.Position, b.Position, t), Lerp(a.Uv, b.Uv, t), Lerp(a.Tint.ToColor(), b.Tint.ToColor(), t)};
}

// Walks round the edges of a convex polygon, keeps the corners on the inner side and adds a point
// wherever an edge crosses the line. An empty polygon stays empty.
std::vector<DrawVertex> Cut(const std::vector<DrawVertex>& polygon, const HalfPlane& plane) {
    std::vector<DrawVertex> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const DrawVertex& from = polygon[i];
        const DrawVertex& to = polygon[(i + 1) % polygon.size()];
        const float a = glm::dot(from.Position - plane.Point, plane.Normal);
        const float b = glm::dot(to.Position - plane.Point, plane.Normal);
        if (a >= 0) {
            kept.push_back(from);
        }
        if ((a >= 0) != (b >= 0)) {
            // The signs differ here, so the divisor cannot be zero. With distances 3 and -1 the
            // crossing lies at 3 / 4 of the way.
            kept.push_back(Mix(from, to, a / (a - b)));
        }
    }
    return kept;
}

/// The part of `rect` that a straight fill shows; all of it for any other.
Rect FilledPart(Rect rect, FillMethod method, float amount) {
    // A bar 200 wide at amount 0.25 hides 150; FromLeft takes that off the right side and leaves
    // the left 50.
    const Vec2 hidden = rect.Size() * (1 - amount);
    switch (method) {
    case FillMethod::FromLeft: rect.Max.x -= hidden.x; break;
    case FillMethod::FromRight: rect.Min.x += hidden.x; break;
    case FillMethod::FromBottom: rect.Max.y -= hidden.y; break;
    case FillMethod::FromTop: rect.Min.y += hidden.y; break;
    default: break;
    }
    return rect;
}

bool IsRadial(FillMethod method) {
    return method == FillMethod::Clockwise || method == FillMethod::Anticlockwise;
}

/// What a fill shows, as convex regions.
std::vector<std::vector<HalfPlane>> FilledRegions(const Rect& rect, FillMethod method, float amount) {
    if (!IsRadial(method)) {
        const Rect part = FilledPart(rect, method, amount);
        return {{{part.Min, {1, 0}}, {part.Min, {0, 1}}, {part.Max, {-1, 0}}, {part.Max, {0, -1}}}};
    }
    const float way = method == FillMethod::Clockwise ? 1 : -1;
    // The normal of a ray from the centre, pointing the way the fill runs. Turns count from
    // straight up: clockwise, 0 gives (1, 0) and a quarter turn gives (0, -1).
    const auto onward = [way](float turns) { return Vec2(way * std::cos(turns * 2 * Pi), -std::sin(turns * 2 * Pi)); };
    // What lies past the first ray and before the second. Clockwise from 0 to 0.25 keeps the right
    // and the upper half, which is the upper right quarter.
    const auto wedge = [&](float from, float to) {
        return std::vector<HalfPlane>{{rect.Center(), onward(from)}, {rect.Center(), -onward(to)}};
    };
    // Two half planes can only bound a wedge of up to half a turn. At 0.75 the fill is therefore
    // one half plus a quarter, each convex and cut separately.
    if (amount <= 0.5f) {
        return {wedge(0, amount)};
    }
    return {wedge(0, 0.5f), wedge(0.5f, amount)};
}

Rect Fitted(const Rect& area, Vec2 size) {
    // The smaller ratio makes the whole picture fit: 50 by 50 in an area of 200 by 100 is scaled
    // by 2 and centred. Both sides of `size` must be above zero.
    const Vec2 half = size * std::min(area.Width() / size.x, area.Height() / size.y) / 2.0f;
    return {area.Center() - half, area.Center() + half};
}

/// The four lines of a nine-slice grid along one axis.
std::array<float, 4> Slices(float min, float max, float lowBorder, float highBorder) {
    // Borders too wide for the space shrink in proportion: 30 and 30 in a width of 40 become 20
    // each, with nothing between them. The tiny lower limit avoids dividing by zero when there are
    // no borders.
    const float squeeze = std::min(1.0f, (max - min) / std::max(lowBorder + highBorder, 1e-6f));
    return {min, min + lowBorder * squeeze, max - highBorder * squeeze, max};
}

} // namespace

bool Painter::Begin(const Mat4& localToScreen, const Rect& area, const Inherited& state) {
    _right = Vec2(localToScreen[0]);
    _up = Vec2(localToScreen[1]);
    // The shift is rounded to whole pixels, so it leaves the object's position within a pixel as
    // it was.
    _origin = Vec2(localToScreen[3]) + glm::round(state.Shift * _canvasScale);
    // Pixels per local unit, by the longer axis if the two differ.
    _scale = std::max(glm::length(_right), glm::length(_up));
    // Neither rotated nor mirrored, with a tolerance relative to the scale. Only then do local
    // edges run along rows and columns of pixels, which Snap relies on.
    _isUpright = std::abs(_right.y) + std::abs(_up.x) < 1e-4f * _scale && _right.x > 0 && _up.y > 0;
    _area = area;
    _state = state;
    _drawState.Clip = state.Clip;
    _drawState.Mask = state.Round;
    // A fill that the previous object left unused must not cut this one.
    _fill = FillMethod::None;

    const Vec2 center = _origin + _right * area.Center().x + _up * area.Center().y;
    // Half the extent of the upright box around the transformed area, so a rotated object is not
    // culled too early.
    const Vec2 reach =
        (glm::abs(_right * area.Width()) + glm::abs(_up * area.Height())) / 2.0f + CullingMargin * _canvasScale;
    const Rect view = state.Clip.value_or(Rect{{}, Screen::Size()});
    return state.Alpha > 0 && _scale > 1e-4f && IsFinite({center, _scale}) &&
           !view.Intersection({center - reach, center + reach}).IsEmpty();
}

void Painter::SetFill(FillMethod method, float amount) {
    _fillAmount = Clamp01(amount);
    // A full fill counts as none, which spares the cutting.
    _fill = _fillAmount < 1 ? method : FillMethod::None;
}

Color32 Painter::Shade(Color color) const {
    // Taken before the blends below, which mix alpha as well, and put back at the end. Greying and
    // lifting so change only the hue and brightness.
    const float alpha = color.A * _state.Alpha;
    if (_state.Greying > 0) {
        const float grey = 0.3f * color.R + 0.59f * color.G + 0.11f * color.B;
        color = Lerp(color, Color{grey, grey, grey}, _state.Greying);
    }
    if (_state.Lift != 0) {
        color = Lerp(color, _state.Lift > 0 ? Colors::White : Colors::Black, std::abs(_state.Lift));
    }
    return color.WithAlpha(alpha);
}

Vec2 Painter::Snap(Vec2 local) const {
    // Rounds in screen pixels and converts back, because vertices stay local until Flush.
    const Vec2 scale(_right.x, _up.y);
    // The nudge keeps an edge that lies midway between pixels from flickering.
    return _isUpright ? (glm::floor(_origin + local * scale + 0.51f) - _origin) / scale : local;
}

Rect Painter::Snap(const Rect& rect, bool keepSize) const {
    if (!_isUpright) {
        return rect;
    }
    const Vec2 pixel = 1.0f / Vec2(_right.x, _up.y);
    // At least one pixel, so that thin lines do not vanish.
    const Vec2 size = glm::max(glm::round(rect.Size() / pixel), 1.0f) * pixel;
    // With `keepSize` the size is rounded by itself and stays the same wherever the object moves.
    // Otherwise each edge is rounded alone, so neighbours that share an edge still meet, but the
    // size may vary by a pixel: edges at 0.3 and 10.7 go to 0 and 11, though the width is 10.4.
    const Vec2 min = Snap(keepSize ? rect.Center() - size / 2.0f : rect.Min);
    return {min, keepSize ? min + size : glm::max(Snap(rect.Max), min + pixel)};
}

float Painter::RasterSize(float size) const {
    // What is scaled is usually being animated, and must not fill the atlas with a size for every frame.
    constexpr float stepsPerDoubling = 3;
    // Rounds the object's own scaling up to the next third of a doubling, so that glyphs are
    // shrunk rather than enlarged. A factor of 1.1 becomes 1.26, and size 20 on a canvas of scale
    // 1 is rasterised at 25.25. The 0.01 keeps a factor of 1 from going up a step through rounding
    // errors.
    const float steps = std::ceil(std::log2(_scale / _canvasScale) * stepsPerDoubling - 0.01f);
    return Clamp(std::round(size * _canvasScale * std::exp2(steps / stepsPerDoubling) * 4) / 4, 4, MaxRasterSize);
}

void Painter::AddQuad(const Rect& rect, const Rect& uv, Color32 color) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    // Anticlockwise from the lower left; the two triangles share the diagonal to the upper right.
    _vertices.insert(_vertices.end(), {{rect.Min, uv.Min, color},
                                       {{rect.Max.x, rect.Min.y}, {uv.Max.x, uv.Min.y}, color},
                                       {rect.Max, uv.Max, color},
                                       {{rect.Min.x, rect.Max.y}, {uv.Min.x, uv.Max.y}, color}});
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Every ring gets the same number of points, so that point i of one ring joins point i of the
// next. `rings` must not be empty, and its first entry is the outermost.
void Painter::AddRings(const Rect& rect, float radius, std::span<const Ring> rings, bool closeMiddle) {
    constexpr int maxSteps = 24;
    const Vec2 half = rect.Size() / 2.0f;
    const float deepest = std::min(half.x, half.y);
    radius = Clamp(radius, 0, deepest);
    const int steps = std::min(CeilToInt(std::sqrt((radius - rings.front().Inset) * _scale) * 1.2f), maxSteps);
    std::array<Vec2, maxSteps + 1> arc;
    for (int i = 0; i <= steps; ++i) {
        // With no steps a corner is a single point, and the lower limit avoids dividing zero by
        // zero.
        const float angle = Pi / 2 * static_cast<float>(i) / static_cast<float>(std::max(steps, 1));
        arc[i] = {std::cos(angle), std::sin(angle)};
    }

    const Vec2 white = _atlas.WhiteUv();
    const auto count = static_cast<std::uint32_t>(4 * (steps + 1));
    std::uint32_t first = 0;
    for (const Ring& ring : rings) {
        first = static_cast<std::uint32_t>(_vertices.size());
        // Insets beyond half the shorter side stop at the middle instead of turning the ring
        // inside out. The bend shrinks with the inset: radius 8 leaves 5 at inset 3, and a sharp
        // corner from 8 onwards.
        const float inset = std::min(ring.Inset, deepest);
        const float bend = std::max(radius - inset, 0.0f);
        const Color32 color = Shade(ring.Ink);
        for (const Vec2 corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
            for (int i = 0; i <= steps; ++i) {
                // The arc runs from the side to the top. Two of the mirrored corners need it
                // backwards for the outline to continue in one direction, anticlockwise from the
                // right.
                const Vec2 direction = arc[corner.x == corner.y ? i : steps - i];
                _vertices.push_back({rect.Center() + corner * (half - inset - bend + direction * bend), white, color});
            }
        }
        // The first ring has nothing outside it to join. For the others, subtracting `count` gives
        // the matching point on the ring before, and the modulo closes the loop.
        for (std::uint32_t i = 0; &ring != &rings.front() && i < count; ++i) {
            const std::uint32_t inner = first + i;
            const std::uint32_t next = first + (i + 1) % count;
            _indices.insert(_indices.end(), {inner, next, next - count, inner, next - count, inner - count});
        }
    }
    // A fan over the last ring, whose first vertex is still in `first`. This works because a
    // rounded rectangle is convex.
    for (std::uint32_t i = 1; closeMiddle && i + 1 < count; ++i) {
        _indices.insert(_indices.end(), {first, first + i, first + i + 1});
    }
}

void Painter::AddFill(const Rect& rect, const Shape& shape, Color tint, float inset) {
    const std::size_t first = _vertices.size();
    const Color ink = shape.Fill * tint;
    // Five rings imitate a blurred edge. Softness 8 fades from nothing 4 units outside to full ink
    // 4 units inside, with half the ink on the edge itself.
    if (shape.Softness > 0) {
        const float step = shape.Softness / 4;
        const auto faint = [&](float share) { return ink.WithAlpha(ink.A * share); };
        const Ring rings[] = {
            {-2 * step, faint(0)}, {-step, faint(0.13f)}, {0, faint(0.5f)}, {step, faint(0.87f)}, {2 * step, ink}};
        AddRings(rect, shape.Radius + step, rings, true);
    } else if (shape.Radius <= 0 && _isUpright) {
        // Edges snapped to pixels need no feathering, so a plain quad is enough.
        AddQuad(rect, {_atlas.WhiteUv(), _atlas.WhiteUv()}, Shade(ink));
    } else {
        // The edge fades over one pixel, half of it outside and half inside, which smooths curves
        // and slanted sides.
        const Ring rings[] = {{inset - 0.5f / _scale, ink.WithAlpha(0)}, {inset + 0.5f / _scale, ink}};
        AddRings(rect, shape.Radius, rings, true);
    }
    // Tints only the vertices added above. The weights stand in the order left, right, bottom,
    // top, and `FadeSide` is the index; the colour is full at that side and gone at the opposite
    // one.
    for (std::size_t i = first; shape.Fade != Colors::White && i < _vertices.size(); ++i) {
        DrawVertex& vertex = _vertices[i];
        const Vec2 along = (vertex.Position - rect.Min) / rect.Size();
        const std::array towards{1 - along.x, along.x, 1 - along.y, along.y};
        vertex.Tint =
            vertex.Tint.ToColor() * Lerp(Colors::White, shape.Fade, towards[static_cast<size_t>(shape.FadeSide)]);
    }
}

void Painter::DrawShape(const Shape& shape, Color tint) {
    Rect rect = _area;
    if (!IsRadial(_fill)) {
        // A bar gets shorter instead of being cut, and so keeps both its round ends.
        rect = FilledPart(rect, std::exchange(_fill, FillMethod::None), _fillAmount);
    }
    if (rect.IsEmpty()) {
        return;
    }
    rect = Snap(rect, shape.Radius >= Shape::Round);
    const float feather = 0.5f / _scale;
    // Whole pixels, and at least one if there is a border: 1.3 units at scale 2 are 2.6 pixels,
    // drawn as 3, or 1.5 units.
    const float border = shape.BorderWidth > 0 ? std::max(std::round(shape.BorderWidth * _scale), 1.0f) / _scale : 0;
    // What is greyed is also translucent, and its shadow would show through.
    if (shape.Shadow.A > 0 && _state.Greying == 0) {
        // Dropped by whole pixels, so that the shadow stays on the same pixel grid as the shape.
        const Vec2 drop(0, std::round(shape.ShadowDrop * _scale) / _scale);
        const Shape shadow{.Fill = shape.Shadow, .Radius = shape.Radius, .Softness = shape.ShadowSoftness};
        AddFill({rect.Min - drop, rect.Max - drop}, shadow, tint, 0);
    }
    if (shape.Fill.A > 0) {
        // Under a solid border the fill stays back, or it would show through the soft edge.
        AddFill(rect, shape, tint, shape.Border.A < 1 ? 0 : std::floor(border * _scale / 2) / _scale);
    }
    if (border > 0) {
        const Color ink = shape.Border * tint;
        // A band with feathered edges and an open middle. It is added after the shadow and the
        // fill, and so lies over them.
        const Ring rings[] = {{-feather, ink.WithAlpha(0)},
                              {feather, ink},
                              {border - feather, ink},
                              {border + feather, ink.WithAlpha(0)}};
        AddRings(rect, shape.Radius, rings, false);
    }
    CutToFill(rect);
    Flush(_atlas.Sheet());
}

void Painter::DrawPicture(const Sprite::Picture& picture, bool preserveAspect, Color tint) {
    // Also keeps a size of zero out of the divisions below.
    if (!picture.Source || picture.Source->Pixels().IsEmpty() || _area.IsEmpty()) {
        return;
    }
    const Vec2 size(picture.Source->Width(), picture.Source->Height());
    const Rect rect = Snap(preserveAspect ? Fitted(_area, size) : _area, true);
    const Insets& border = picture.Border;
    const bool isSliced = border.Total() != Vec2(0);
    // A sliced picture is asked for at its own size, since its borders are measured in its pixels;
    // any other at the size it has on the screen. Without a place in the atlas it is drawn from
    // its own texture, with coordinates from 0 to 1.
    const auto packed = _atlas.FindPicture(picture.Source, isSliced ? size : rect.Size() * _scale);
    const Rect uv = packed.value_or(Rect{{0, 0}, {1, 1}});
    const Vec2 texel = uv.Size() / size;

    const auto xs = Slices(rect.Min.x, rect.Max.x, border.Left, border.Right);
    const auto ys = Slices(rect.Min.y, rect.Max.y, border.Bottom, border.Top);
    const auto us = Slices(uv.Min.x, uv.Max.x, border.Left * texel.x, border.Right * texel.x);
    const auto vs = Slices(uv.Min.y, uv.Max.y, border.Bottom * texel.y, border.Top * texel.y);
    for (std::size_t y = 0; y < 3; ++y) {
        for (std::size_t x = 0; x < 3; ++x) {
            // Without borders the outer slices are empty, and just the middle one is drawn.
            if (const Rect slice{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}; !slice.IsEmpty()) {
                AddQuad(slice, {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}}, Shade(tint));
            }
        }
    }
    CutToFill(rect);
    Flush(packed ? _atlas.Sheet() : picture.Source);
}

void Painter::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& uv, Color tint) {
    AddQuad(_area, uv, Shade(tint));
    Flush(texture);
}

void Painter::DrawIcon(char32_t code, Color tint) {
    const float size = std::min(_area.Width(), _area.Height());
    // Written this way round to turn away NaN as well.
    if (!(size > 0)) {
        return;
    }
    const float rasterSize = RasterSize(size);
    const CanvasAtlas::Glyph glyph = _atlas.FindGlyph(code, false, rasterSize, 0);
    // The glyph's box is in raster pixels; this brings it back to local units. The box itself is
    // centred, not the character's pen position.
    const Vec2 extent = glyph.Box.Size() * (size / rasterSize);
    Vec2 min = _area.Center() - extent / 2.0f;
    min.y = Snap(min).y;
    const Rect rect{min, min + extent};
    AddQuad(rect, glyph.Uv, Shade(tint));
    CutToFill(rect);
    Flush(_atlas.Sheet());
}

void Painter::DrawLetter(char32_t code, bool bold, float size, float spread, Vec2 pen, Color color) {
    const float rasterSize = RasterSize(size);
    // Within a quarter of a pixel of the right size, texels are laid exactly on pixels.
    const float unitsPerTexel = std::abs(rasterSize - size * _scale) < 0.25f ? 1 / _scale : size / rasterSize;
    // Any spread thickens by at least one texel. At half a unit per texel, a spread of 1.5 gives
    // 3.
    const int spreadTexels = spread > 0 ? std::clamp(RoundToInt(spread / unitsPerTexel), 1, MaxSpread) : 0;
    const CanvasAtlas::Glyph glyph = _atlas.FindGlyph(code, bold, rasterSize, spreadTexels);
    // Only the height is snapped, which keeps the baseline sharp and leaves the spacing between
    // letters as it was laid out.
    pen.y = Snap(pen).y;
    AddQuad({pen + glyph.Box.Min * unitsPerTexel, pen + glyph.Box.Max * unitsPerTexel}, glyph.Uv, Shade(color));
    Flush(_atlas.Sheet());
}

// Must run before Flush, while the vertices are in the same local units as `rect`. Each triangle
// is cut by each region and the pieces are written to fresh buffers.
void Painter::CutToFill(const Rect& rect) {
    if (_fill == FillMethod::None) {
        return;
    }
    const auto vertices = std::exchange(_vertices, {});
    const auto indices = std::exchange(_indices, {});
    for (const auto& region : FilledRegions(rect, std::exchange(_fill, FillMethod::None), _fillAmount)) {
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            std::vector polygon{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
            for (const HalfPlane& plane : region) {
                polygon = Cut(polygon, plane);
            }
            const auto first = static_cast<std::uint32_t>(_vertices.size());
            _vertices.insert(_vertices.end(), polygon.begin(), polygon.end());
            // What is left of a triangle is convex, so a fan covers it. Fewer than three corners
            // give no triangle.
            for (std::uint32_t corner = 1; corner + 1 < polygon.size(); ++corner) {
                _indices.insert(_indices.end(), {first, first + corner, first + corner + 1});
            }
        }
    }
}

// Ends a drawing call. The buffers must be left empty, or the next call would transform these
// vertices a second time.
void Painter::Flush(const std::shared_ptr<Texture>& texture) {
    for (DrawVertex& vertex : _vertices) {
        vertex.Position = _origin + _right * vertex.Position.x + _up * vertex.Position.y;
    }
    if (_drawState.Source != texture) {
        _drawState.Source = texture;
    }
    _list.AddTriangles(_drawState, _vertices, _indices);
    _vertices.clear();
    _indices.clear();
}

} // namespace kovar
