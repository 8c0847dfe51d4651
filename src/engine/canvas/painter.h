#pragma once

#include "engine/canvas/image_view.h"
#include "engine/canvas/inherited.h"

namespace kovar {

class CanvasAtlas;

/// Turns what a graphic draws, in its own local units, into triangles on the screen.
class Painter {
public:
    Painter(DrawList& list, CanvasAtlas& atlas, float canvasScale)
        : _list(list), _atlas(atlas), _canvasScale(canvasScale) {}

    /// Starts on an object. False if nothing of it could be seen.
    bool Begin(const Mat4& localToScreen, const Rect& area, const Inherited& state);
    const Rect& Area() const { return _area; }

    /// Cuts the next thing that is drawn.
    void SetFill(FillMethod method, float amount);

    void DrawShape(const Shape& shape, Color tint);
    void DrawPicture(const Sprite::Picture& picture, bool preserveAspect, Color tint);
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& uv, Color tint);
    void DrawIcon(char32_t code, Color tint);
    /// `spread` thickens the letter.
    void DrawLetter(char32_t code, bool bold, float size, float spread, Vec2 pen, Color color);

private:
    /// A rounded rectangle that lies `Inset` inside a shape's edge.
    struct Ring {
        float Inset = 0;
        Color Ink;
    };

    Color32 Shade(Color color) const;
    /// Moves a point of an upright object to the nearest corner of a pixel.
    Vec2 Snap(Vec2 local) const;
    Rect Snap(const Rect& rect, bool keepSize) const;
    /// The size in pixels at which to rasterise a character of that local size.
    float RasterSize(float size) const;

    void AddQuad(const Rect& rect, const Rect& uv, Color32 color);
    /// Joins the rings from the outermost inwards.
    void AddRings(const Rect& rect, float radius, std::span<const Ring> rings, bool closeMiddle);
    void AddFill(const Rect& rect, const Shape& shape, Color tint, float inset);
    void CutToFill(const Rect& rect);
    void Flush(const std::shared_ptr<Texture>& texture);

    DrawList& _list;
    CanvasAtlas& _atlas;
    float _canvasScale;

    Rect _area;
    Inherited _state;
    DrawState _drawState;
    Vec2 _origin;
    Vec2 _right;
    Vec2 _up;
    float _scale = 1;
    bool _isUpright = true;
    FillMethod _fill = FillMethod::None;
    float _fillAmount = 1;

    // What is being drawn, still in local units.
    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

} // namespace kovar
