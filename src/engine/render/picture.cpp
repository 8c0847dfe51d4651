/*
 * Photographs a model with a temporary camera. The points to be shown are first turned into the
 * camera's axes, Fit then sizes and places the camera around them, and the display captures just
 * the renderers collected here. The template overload builds an instance and hands it to the other
 * one.
 */
#include "engine/render/picture.h"

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/per_engine.h"

namespace kovar {
namespace {

/// Every vertex, in the camera's axes: a box around the whole would leave a slanted model small.
std::vector<Vec3> VerticesOf(std::span<Renderer* const> renderers, Quat view) {
    std::vector<Vec3> points;
    for (Renderer* renderer : renderers) {
        const PlacedMesh placed = renderer->Place({{}, view});
        for (const Vertex& vertex : placed.Shape ? placed.Shape->Data().Vertices : std::span<const Vertex>()) {
            // A vertex follows its first bone alone, which is close enough for framing. Without
            // such a bone it follows the whole object.
            const Mat4& toWorld =
                vertex.Bones[0] < placed.Skin.size() ? placed.Skin[vertex.Bones[0]] : placed.LocalToWorld;
            points.push_back(glm::conjugate(view) * Vec3(toWorld * Vec4(vertex.Position, 1)));
        }
    }
    return points;
}

std::vector<Vec3> CornersOf(const Bounds& box, Quat view) {
    std::vector<Vec3> points;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number choose between Min and Max: corner 5 is Max in x, Min in y and
        // Max in z.
        points.push_back(glm::conjugate(view) *
                         glm::mix(box.Min, box.Max, Vec3(corner & 1, corner >> 1 & 1, corner >> 2)));
    }
    return points;
}

void Fit(Camera& camera, Quat view, std::span<const Vec3> points, const PictureOptions& options) {
    Bounds box;
    for (const Vec3 point : points) {
        box.Include(point);
    }
    // The usable width and height, in picture heights: 512 by 256 with a margin of 0.04 leaves
    // 1.84 by 0.92.
    const Vec2 room = Vec2(static_cast<float>(options.Width) / options.Height, 1) * (1 - 2 * options.Margin);
    // The lower limit keeps the clip planes apart when all points coincide.
    const float size = std::max(glm::length(box.Size()), 0.01f);
    camera.Orthographic = options.FieldOfView <= 0;
    camera.FieldOfView = options.FieldOfView;
    // Half the visible height, set by whichever side is tighter: a box of 3.68 by 0.92 in that
    // room needs 2 for its width and 1 for its height, so this is 1.
    camera.OrthographicSize = std::max(box.Size().x / room.x, box.Size().y / room.y) / 2;

    float distance = size;
    if (!camera.Orthographic) {
        const Vec2 spread = room * std::tan(options.FieldOfView * 0.5f * DegToRad);
        distance = 0;
        for (const Vec3 point : points) {
            const Vec3 offset = point - box.Center();
            // How far back the camera must be for this point to touch the edge. Nearer points need
            // more: with a spread of 0.5, a point 1 to the side and 0.5 in front of the centre
            // needs 2 + 0.5.
            distance =
                std::max(distance, std::max(std::abs(offset.x) / spread.x, std::abs(offset.y) / spread.y) - offset.z);
        }
    }
    camera.NearClip = size / 100;
    // Every point is within half of `size` of the centre, so this reaches past the farthest.
    camera.FarClip = distance + 2 * size;
    // The centre is in the camera's axes; `view` turns it back into the world.
    camera.Object().SetPose(view * (box.Center() - Axis::Forward * distance), view);
}

} // namespace

Image RenderPicture(const SceneObject& subject, const PictureOptions& options) {
    IDisplay* display = EngineService<ScreenState>().Display;
    if (!display) {
        return {};
    }
    std::vector<Renderer*> renderers;
    for (const Handle<Renderer>& renderer : subject.GetComponentsInChildren<Renderer>()) {
        if (renderer->IsEnabled()) {
            renderers.push_back(renderer.Get());
        }
    }
    const Quat view = Euler(options.Pitch, options.Yaw, options.Roll);
    const std::vector<Vec3> points =
        options.Frame.IsEmpty() ? VerticesOf(renderers, view) : CornersOf(options.Frame, view);
    // With nothing to show, the picture is plain background at the full size.
    if (points.empty() || renderers.empty()) {
        return {options.Width, options.Height, options.Background};
    }

    SceneObject& stand = SceneObject::Create("Picture camera");
    stand.SetActive(false);
    // Takes effect only at the end of the frame, so the camera still serves the capture below.
    Destroy(stand);
    auto& camera = stand.Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = options.Background;
    Fit(camera, view, points, options);

    // Zero or less counts as 1.
    const int factor = std::max(options.Supersampling, 1);
    const Image large = display->CaptureCamera(camera, options.Width * factor, options.Height * factor, renderers);
    return large.Resized(options.Width, options.Height);
}

Image RenderPicture(const Template& subject, const PictureOptions& options) {
    // Asked first, so that no instance is built and woken in vain.
    if (!Screen::HasWindow()) {
        return {};
    }
    SceneObject& object = Instantiate(subject);
    Destroy(object);
    Image picture = RenderPicture(object, options);
    // It exists until the end of the frame and should not show up in the scene until then.
    object.SetActive(false);
    return picture;
}

} // namespace kovar
