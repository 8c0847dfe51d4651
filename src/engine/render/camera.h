#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace kovar {

class Image;

enum class ClearMode {
    Sky,
    SolidColor,
    /// Draws over what cameras of a lower Depth have drawn.
    DepthOnly,
    Nothing
};

/// Looks along its object's forward axis and, while enabled, draws to the whole screen.
///
/// Viewport points run from (0, 0) at the lower left to (1, 1), screen points likewise in pixels. The z of either is
/// the distance in front of the camera, in metres. The conversions also work while it is disabled, and headless.
class Camera : public Component {
public:
    static constexpr std::string_view MainTag = "MainCamera";

    /// Vertical.
    float FieldOfView = 60;
    bool Orthographic = false;
    /// Half the height of an orthographic view.
    float OrthographicSize = 5;
    float NearClip = 0.1f;
    float FarClip = 600;
    /// Cameras draw from the lowest to the highest.
    float Depth = 0;
    LayerMask CullingMask = LayerMask::All();
    ClearMode Clear = ClearMode::Sky;
    Color BackgroundColor = Colors::Black;
    /// Width over height for the conversions; 0 follows the screen.
    float FixedAspect = 0;

    /// The oldest enabled camera whose object has the MainTag; null if there is none.
    static Handle<Camera> Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// Starts on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    /// Draws once, off screen, enabled or not; a clear background stays clear. Empty without a window.
    Image Render(int width, int height) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the width and height of the view at that distance.
    Vec2 HalfExtent(float distance) const;
};

} // namespace kovar
