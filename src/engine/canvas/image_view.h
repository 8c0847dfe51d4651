#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"

namespace kovar {

/// Where a filled image starts to show. The radial ones start at the top.
enum class FillMethod { None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };

/// Draws a sprite or, while it has none, a shape.
class ImageView final : public Graphic {
public:
    SpritePtr Source;
    Shape Box;
    /// Fits a picture into the rectangle instead of stretching it.
    bool PreserveAspect = false;
    FillMethod Fill = FillMethod::None;
    /// 0..1; counts only with a Fill.
    float FillAmount = 1;

    void Describe(Fingerprint& print) const override;
    void Paint(Painter& painter) const override;

private:
    /// Kept so that no other sprite can take its address while a fingerprint holds that.
    mutable SpritePtr _painted;
};

/// Draws a texture as it is at the moment, in a draw call of its own; nothing while it has none.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> Source;
    Rect Uv{{0, 0}, {1, 1}};

    void Describe(Fingerprint& print) const override;
    void Paint(Painter& painter) const override;
};

} // namespace kovar
