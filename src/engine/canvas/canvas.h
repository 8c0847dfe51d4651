#pragma once

#include "engine/canvas/canvas_element.h"

namespace kovar {

class Camera;

enum class CanvasRenderMode { Overlay, Camera };

/// Lays out and draws the tree below it, parents first, and lets the pointer hit it. World positions in the tree are
/// screen pixels in both modes.
///
/// The outermost canvas sizes and scales its object to cover the screen. A canvas inside another keeps its rectangle,
/// but is otherwise on its own: it has its own sort order, and groups and masks above it do not reach it.
class Canvas final : public CanvasElement {
public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode RenderMode = CanvasRenderMode::Overlay;
    /// In Camera mode the canvas is drawn right after this camera, so under later cameras and under all overlays.
    Handle<Camera> WorldCamera;
    /// Higher is in front.
    int SortOrder = 0;
    /// Whether the pointer can hit anything on it.
    bool ReceivesPointer = true;

    /// Pixels to a canvas unit.
    float ScaleFactor() const { return Object().Scale().x; }
    /// As of its last frame; 0 without a window.
    int DrawCalls() const;

    /// The enabled canvases, the one in front first.
    static std::vector<Handle<Canvas>> FrontToBack();
    /// Brings every canvas up to date now, as happens after LateUpdate anyway.
    static void UpdateAll();
    /// Whether the canvases are laid out, and take the pointer, in every frame; they are unless this turns it off. A
    /// process that never shows a picture nor has a pointer turns it off: UpdateAll and the raycasts still bring the
    /// canvases up to date when they are called.
    static void SetUpdatedEachFrame(bool updated);
    /// The objects that catch the pointer at a screen point, topmost first.
    static std::vector<Handle<SceneObject>> RaycastAll(Vec2 screenPoint);
    /// The first of those, or null.
    static Handle<SceneObject> Raycast(Vec2 screenPoint);
    /// Whether a press that begins now at a screen point goes nowhere, as a press on a canvas would: a screen that was
    /// there went away by itself a moment ago. For what reads the mouse's buttons itself, as a view under a locked
    /// cursor does.
    static bool HoldsBackPress(Vec2 screenPoint);

protected:
    int ExecutionOrder() const override { return -1000; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasSystem;

    std::unique_ptr<class CanvasSurface> _surface;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

enum class ScreenMatchMode {
    MatchWidthOrHeight,
    /// The canvas is at least the reference size both ways, so what fits that size fits every window.
    Expand
};

/// Beside a Canvas, says how large a canvas unit is. Without one it is a pixel.
class CanvasScaler final : public Component {
public:
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 ReferenceResolution{1920, 1080};
    ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight = 1;

    float ScaleFor(Vec2 screenSize) const;
};

} // namespace kovar
