/*
 * Places a marker over a world object each frame, or holds it at the screen's edge or beside
 * obstacles. UpdatePosition projects the target to viewport coordinates, lets the canvas group
 * decide on visibility, scales the result to canvas units and then looks for a permitted place.
 * Enabled ScreenObstacles list themselves in a roster; their pixel boxes are converted to the
 * parent's space before they are compared with the marker.
 */
#include "ui/framework/world/align_to_world_object.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/roster.h"
#include "ui/framework/camera_stack.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kovar {
namespace {

/// Touching its border is not being inside it.
bool IsWithin(const Rect& rect, Vec2 point) {
    return point.x > rect.Min.x && point.x < rect.Max.x && point.y > rect.Min.y && point.y < rect.Max.y;
}

bool IsClear(Vec2 point, float extent, std::span<const Rect> obstacles) {
    return std::ranges::none_of(obstacles, [&](const Rect& obstacle) {
        // Growing the obstacle by the extent reduces the test of a square to that of its middle.
        // An obstacle from 100 to 200 with an extent of 20 blocks 80 to 220, and a point at
        // exactly 80 is clear.
        return IsWithin({obstacle.Min - extent, obstacle.Max + extent}, point);
    });
}

} // namespace

std::vector<Rect> ScreenObstacle::Shown() {
    std::vector<Rect> boxes;
    for (const ScreenObstacle* obstacle : Roster<ScreenObstacle>::All()) {
        if (RectTransform* rect = RectTransform::Find(&obstacle->Object())) {
            const Rect box = rect->ScreenRect();
            if (!box.IsEmpty()) {
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

void ScreenObstacle::OnEnable() {
    Roster<ScreenObstacle>::Join(*this);
}

void ScreenObstacle::OnDisable() {
    Roster<ScreenObstacle>::Leave(*this);
}

Vec2 AlignToWorldObject::WorldToScreenPointProjected(const Camera& camera, Vec3 worldPosition) {
    constexpr float mirroredDepth = 0.01f;
    constexpr float leastDepth = 0.001f;
    const Vec3 forward = camera.Object().Forward();
    const float depth = glm::dot(forward, worldPosition - camera.Object().Position());
    if (depth < leastDepth) {
        // Moves a point behind the camera to just in front of it without changing its sideways
        // offset. At depth -5 it moves 5.05 forward, to depth 0.05, where the small depth throws
        // the projection far out on the same side. The least depth keeps the projection from
        // dividing by 0.
        worldPosition += forward * (std::max(-depth * mirroredDepth, leastDepth) - depth);
    }
    return Vec2(camera.WorldToViewportPoint(worldPosition));
}

AlignToWorldObject::EdgePoint AlignToWorldObject::ScreenPointEdgeClamp(Vec2 size, Vec2 point, float edgeBuffer) {
    const Vec2 centre = size / 2.0f;
    const float angle = std::atan2(point.x - centre.x, point.y - centre.y);
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // How far one can go along the direction before meeting the vertical and the horizontal
    // border; the smaller is met first. For a size of (800, 600), a buffer of 50 and a point at
    // (1200, 300), the reach is 350 sideways, giving (750, 300) and 90 degrees. The lower bound
    // avoids dividing by 0 when the direction runs along an axis.
    const Vec2 reach = glm::abs(centre - edgeBuffer) / glm::max(glm::abs(direction), 1e-6f);
    return {centre + direction * std::min(reach.x, reach.y), angle * RadToDeg};
}

Vec2 AlignToWorldObject::NearestClearPoint(const Rect& area, Vec2 point, float extent,
                                           std::span<const Rect> obstacles) {
    const Vec2 start = glm::clamp(point, area.Min, area.Max);
    if (IsClear(start, extent, obstacles)) {
        return start;
    }
    // The nearest clear point lies on an edge of the area or of a grown obstacle: level with the start, or at a corner
    // where two such edges cross.
    std::vector<float> xs{start.x, area.Min.x, area.Max.x};
    std::vector<float> ys{start.y, area.Min.y, area.Max.y};
    // Each obstacle adds two values to either axis, so n obstacles give (3 + 2n) squared
    // candidates, each tested against all obstacles. This suits a handful of obstacles, not
    // hundreds.
    for (const Rect& obstacle : obstacles) {
        xs.insert(xs.end(), {obstacle.Min.x - extent, obstacle.Max.x + extent});
        ys.insert(ys.end(), {obstacle.Min.y - extent, obstacle.Max.y + extent});
    }
    std::optional<Vec2> nearest;
    for (const float x : xs) {
        for (const float y : ys) {
            const Vec2 candidate(x, y);
            // Equality with its clamped self means that the candidate lies in the area, borders
            // included.
            if (candidate == glm::clamp(candidate, area.Min, area.Max) && IsClear(candidate, extent, obstacles) &&
                (!nearest || glm::distance(candidate, start) < glm::distance(*nearest, start))) {
                nearest = candidate;
            }
        }
    }
    return nearest.value_or(start);
}

std::vector<Rect> AlignToWorldObject::Obstacles() const {
    RectTransform* frame = RectTransform::Find(Object().Parent());
    if (!frame) {
        return {};
    }
    std::vector<Rect> boxes = ScreenObstacle::Shown();
    for (Rect& box : boxes) {
        const Vec2 a = frame->ScreenToLocal(box.Min);
        // The conversion may swap the corners' order, and the tests need Min below Max on both
        // axes.
        const Vec2 b = frame->ScreenToLocal(box.Max);
        box = {glm::min(a, b), glm::max(a, b)};
    }
    return boxes;
}

Handle<Camera> AlignToWorldObject::GetCamera() const {
    return OverrideCamera || !_cameraStack ? OverrideCamera : _cameraStack->TopCamera();
}

void AlignToWorldObject::SetTarget(Handle<SceneObject> target) {
    Target = std::move(target);
    UpdatePosition();
}

void AlignToWorldObject::UpdatePosition() {
    const Handle<Camera> camera = GetCamera();
    const RectTransform* canvas = RectTransform::Find(&Object().Root());
    if (!Target || !camera || !canvas) {
        return;
    }
    const Vec2 viewport = WorldToScreenPointProjected(*camera, Target->Position() + WorldOffset);
    // Leaves before anything is moved, so a hidden marker keeps its last place and arrow.
    if (!UpdateCanvasGroupAlpha(viewport)) {
        return;
    }

    const Vec2 size = canvas->Size();
    const Vec2 position = size * viewport + ScreenOffset;
    Vec2 place = position;
    bool atEdge = false;
    if (IsAlwaysOnScreen) {
        const Rect inside{Vec2(EdgeBuffer), size - EdgeBuffer};
        const std::vector<Rect> obstacles = HeldExtent > 0 ? Obstacles() : std::vector<Rect>{};
        const RectTransform* own = RectTransform::Find(&Object());
        // Over its target the marker is tested with its own rectangle's larger half side;
        // HeldExtent applies only once it is held.
        const float ownExtent = own ? std::max(own->Size().x, own->Size().y) / 2 : 0;
        const bool inPlace = position == glm::clamp(position, inside.Min, inside.Max);
        atEdge = !inPlace || !IsClear(position, ownExtent, obstacles);
        if (atEdge) {
            // A point on the screen but covered by an obstacle starts the search from itself, one
            // beyond the edge from where its line meets the border.
            place = inPlace ? position : ScreenPointEdgeClamp(size, position, EdgeBuffer).Position;
        }
        if (atEdge && !obstacles.empty()) {
            // On the side of the screen that the target lies on, which is the way to turn to it.
            Rect side = inside;
            (position.x < size.x / 2 ? side.Max.x : side.Min.x) = size.x / 2;
            place = NearestClearPoint(side, place, HeldExtent, obstacles);
        }
    }
    // Clockwise from up, from the marker towards the target's point.
    const Vec2 way = position - place;
    // Stays 0 when the marker is over its target, or held exactly on the target's point, where
    // there is no direction.
    const float angle = atEdge && way != Vec2(0) ? std::atan2(way.x, way.y) * RadToDeg : 0;
    const Quat turn = AngleAxis(-angle, Axis::Forward);
    Object().SetLocalPosition({place, 0});
    Object().SetLocalRotation(LookAtOffscreenTarget ? turn : Quat());
    if (Arrow) {
        Arrow->SetActive(atEdge);
        // Set in world space, so the arrow is not turned twice when LookAtOffscreenTarget turns
        // the marker as well.
        Arrow->SetRotation(Object().Parent() ? Object().Parent()->Rotation() * turn : turn);
    }
}

bool AlignToWorldObject::IsOnScreen(Vec2 positionInViewport) {
    return positionInViewport == glm::clamp(positionInViewport, 0.0f, 1.0f);
}

bool AlignToWorldObject::UpdateCanvasGroupAlpha(Vec2 positionInViewport) {
    if (!Group) {
        return true;
    }
    // Target is used unchecked here; UpdatePosition has already returned if it is null.
    const bool visible = VisibleOnlyOnBorder ? !IsOnScreen(positionInViewport) : Target->IsActive();
    Group->Alpha = visible ? 1 : 0;
    return visible;
}

} // namespace kovar
