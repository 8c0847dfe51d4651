#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

namespace kovar {

struct PictureOptions {
    int Width = 256;
    int Height = 256;
    /// Which way the camera looks: as given, at the front of a model that faces Z. Yaw -90 shows its right side with Z
    /// pointing right, and pitch 90 with yaw 0 is a map.
    float Pitch = 10;
    float Yaw = 200;
    float Roll = 0;
    /// 0 is orthographic.
    float FieldOfView = 0;
    /// The part of the world to fit into the picture; left empty, all that is drawn.
    Bounds Frame;
    /// Free space on each side, as a fraction of the picture.
    float Margin = 0.04f;
    Color Background = Colors::Clear;
    /// Drawn this many times as large and then shrunk, for smooth edges.
    int Supersampling = 2;
};

/// Draws the enabled renderers at and below `subject` and nothing else, in a studio light that moves with the camera.
/// Empty without a window. Scenery under a StaticBatch is drawn with Camera::Render instead.
Image RenderPicture(const SceneObject& subject, const PictureOptions& options = {});
/// The same for a template, which is built for the purpose, wakes, and is gone at the end of the frame.
Image RenderPicture(const Template& subject, const PictureOptions& options = {});

} // namespace kovar
