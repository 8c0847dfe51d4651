/*
 * Maps points between world space, viewport fractions and screen pixels, and builds the matrices
 * for drawing. The screen conversions only scale by the screen size and hand over to the viewport
 * ones, which share HalfExtent for the size of the view at a distance. Enabling and disabling a
 * camera joins it to and takes it from the roster that Main searches.
 */
#include "engine/render/camera.h"

#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/roster.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kovar {

Handle<Camera> Camera::Main() {
    for (Camera* camera : Roster<Camera>::All()) {
        if (camera->Object().Tag() == MainTag) {
            return camera;
        }
    }
    return nullptr;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::Aspect() const {
    const Vec2 size = Screen::Size();
    return FixedAspect > 0 ? FixedAspect : size.x / size.y;
}

// A perspective view grows with distance: 60 degrees at distance 10 give a half height of 10 *
// tan(30°), about 5.77. An orthographic view ignores `distance`.
Vec2 Camera::HalfExtent(float distance) const {
    const float halfHeight = Orthographic ? OrthographicSize : distance * std::tan(FieldOfView * 0.5f * DegToRad);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = glm::conjugate(Object().Rotation()) * (world - Object().Position());
    const Vec2 extent = HalfExtent(local.z);
    // A perspective view has no height at the camera's own depth, so the division below would fail
    // there.
    if (extent.y == 0) {
        return {0, 0, local.z};
    }
    return {Vec2(local) / extent * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 local((Vec2(viewport) * 2.0f - 1.0f) * HalfExtent(viewport.z), viewport.z);
    return Object().Position() + Object().Rotation() * local;
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 origin = ViewportToWorldPoint({viewport, NearClip});
    // Sideways offset per metre of depth, 0 at the viewport's centre (0.5, 0.5). Orthographic rays
    // all run parallel to the forward axis.
    const Vec2 spread = Orthographic ? Vec2() : (viewport * 2.0f - 1.0f) * HalfExtent(1);
    return {origin, Object().Rotation() * Normalized(Vec3(spread, 1))};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToViewportPoint(world) * Vec3(Screen::Size(), 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(screen / Vec3(Screen::Size(), 1));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(screen / Screen::Size());
}

Mat4 Camera::ViewMatrix() const {
    return glm::translate(glm::mat4_cast(glm::conjugate(Object().Rotation())), -Object().Position());
}

// The caller's `aspect` alone decides the width; FixedAspect plays no part here.
Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (Orthographic) {
        const float halfWidth = OrthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearClip, FarClip);
    }
    return glm::perspectiveLH_NO(FieldOfView * DegToRad, aspect, NearClip, FarClip);
}

Image Camera::Render(int width, int height) const {
    IDisplay* display = EngineService<ScreenState>().Display;
    return display ? display->CaptureCamera(*this, width, height, {}) : Image();
}

void Camera::OnEnable() {
    Roster<Camera>::Join(*this);
}

void Camera::OnDisable() {
    Roster<Camera>::Leave(*this);
}

} // namespace kovar
