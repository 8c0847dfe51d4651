#include "ui/framework/world/align_to_world_object.h"

#include "engine/canvas/canvas_group.h"
#include "engine/render/camera.h"
#include "ui/framework/camera_stack.h"

#include <algorithm>

namespace kovar {

Vec2 AlignToWorldObject::WorldToScreenPointProjected(const Camera& camera, Vec3 worldPosition) {
    constexpr float mirroredDepth = 0.01f;
    constexpr float leastDepth = 0.001f;
    const Vec3 forward = camera.Object().Forward();
    const float depth = glm::dot(forward, worldPosition - camera.Object().Position());
    if (depth < leastDepth) {
        worldPosition += forward * (std::max(-depth * mirroredDepth, leastDepth) - depth);
    }
    return Vec2(camera.WorldToViewportPoint(worldPosition));
}

AlignToWorldObject::EdgePoint AlignToWorldObject::ScreenPointEdgeClamp(Vec2 size, Vec2 point, float edgeBuffer) {
    const Vec2 centre = size / 2.0f;
    const float angle = std::atan2(point.x - centre.x, point.y - centre.y);
    const Vec2 direction(std::sin(angle), std::cos(angle));
    const Vec2 reach = glm::abs(centre - edgeBuffer) / glm::max(glm::abs(direction), 1e-6f);
    return {centre + direction * std::min(reach.x, reach.y), angle * RadToDeg};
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
    if (!UpdateCanvasGroupAlpha(viewport)) {
        return;
    }

    const Vec2 position = canvas->Size() * viewport + ScreenOffset;
    const bool atEdge = IsAlwaysOnScreen && !IsOnScreen(viewport);
    const EdgePoint place =
        atEdge ? ScreenPointEdgeClamp(canvas->Size(), position, EdgeBuffer) : EdgePoint{position, 0};
    const Quat turn = AngleAxis(-place.Angle, Axis::Forward);
    Object().SetLocalPosition({place.Position, 0});
    Object().SetLocalRotation(LookAtOffscreenTarget ? turn : Quat());
    if (Arrow) {
        Arrow->SetActive(atEdge);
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
    const bool visible = VisibleOnlyOnBorder ? !IsOnScreen(positionInViewport) : Target->IsActive();
    Group->Alpha = visible ? 1 : 0;
    return visible;
}

} // namespace kovar
