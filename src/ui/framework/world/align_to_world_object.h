#pragma once

#include "engine/core/geometry.h"
#include "foundation/injection/initable_component.h"

#include <span>
#include <vector>

namespace kovar {

class Camera;
class CameraStack;
class CanvasGroup;

/// A part of a screen, such as a control or a panel, that the markers held on the screen keep clear of while it is
/// shown.
class ScreenObstacle final : public Component {
public:
    /// The upright boxes, in pixels, of the current engine's obstacles that are shown.
    static std::vector<Rect> Shown();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A widget that stays over an object of the world. Its parent must cover the canvas, with its origin at the lower
/// left. Viewport positions run from (0, 0) at the lower left to (1, 1).
class AlignToWorldObject : public InitableComponent {
public:
    /// Optional. While its alpha is 0 the marker stays where it is.
    Handle<CanvasGroup> Group;
    Handle<SceneObject> Target;
    /// Optional, and drawn pointing up. Shown, and turned to the target, while the marker is held at the edge.
    Handle<SceneObject> Arrow;
    Vec3 WorldOffset{};
    /// In canvas units, as is EdgeBuffer.
    Vec2 ScreenOffset{};
    /// Holds the marker at the edge, `EdgeBuffer` inside the border, while the target's point lies beyond that.
    bool IsAlwaysOnScreen = false;
    /// With IsAlwaysOnScreen: half the side of the square that the marker takes while it is held, its arrow included.
    /// When it is more than 0 the marker also keeps clear of every shown ScreenObstacle: over its target while its own
    /// rectangle clears them all, else held at the nearest place on the target's side of the screen where that
    /// square does.
    float HeldExtent = 0;
    bool VisibleOnlyOnBorder = false;
    /// Turns the whole marker like the arrow.
    bool LookAtOffscreenTarget = false;
    /// Instead of the camera stack's top.
    Handle<Camera> OverrideCamera;
    float EdgeBuffer = 0;

    struct EdgePoint {
        Vec2 Position;
        /// Degrees clockwise from up.
        float Angle;
    };

    /// The viewport position of a point. One behind the camera lands far outside, on the side on which it lies.
    static Vec2 WorldToScreenPointProjected(const Camera& camera, Vec3 worldPosition);
    /// Where the line from the middle of a screen of that size to `point` meets the border, `edgeBuffer` inside it.
    static EdgePoint ScreenPointEdgeClamp(Vec2 size, Vec2 point, float edgeBuffer);
    /// The point of `area` nearest to `point` where a square of half side `extent` about it overlaps none of the
    /// `obstacles`, touching them allowed; `point` clamped into `area` if there is no such point.
    static Vec2 NearestClearPoint(const Rect& area, Vec2 point, float extent, std::span<const Rect> obstacles);

    /// Null if there is none.
    virtual Handle<Camera> GetCamera() const;
    void SetTarget(Handle<SceneObject> target);
    void UpdatePosition();

protected:
    /// The border counts.
    static bool IsOnScreen(Vec2 positionInViewport);
    /// Sets the group's alpha, and returns whether the marker is visible.
    virtual bool UpdateCanvasGroupAlpha(Vec2 positionInViewport);

private:
    /// In the parent's space.
    std::vector<Rect> Obstacles() const;

    /// After the cameras have moved, or the markers would trail a frame behind.
    int ExecutionOrder() const override { return 1000; }
    void LateUpdate() override { UpdatePosition(); }

    Dependency<CameraStack> _cameraStack{this};
};

} // namespace kovar
