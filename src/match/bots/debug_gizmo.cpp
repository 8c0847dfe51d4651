#include "match/bots/debug_gizmo.h"

#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/platform.h"

namespace kovar {
namespace {

constexpr float LineWidth = 0.02f;
/// Where a drop looks down from, above the object.
constexpr float DropHeight = 2;

LineRenderer& AddLine(SceneObject& object, kovar::Color color) {
    auto& line = object.Add<LineRenderer>();
    line.StartWidth = line.EndWidth = LineWidth;
    line.StartColor = line.EndColor = color;
    return line;
}

/// Keeps the forward line on the gizmo's object as it moves; made only where gizmos are drawn.
class GizmoLine final : public Component {
public:
    Handle<SceneObject> of;
    Handle<LineRenderer> line;

private:
    void LateUpdate() override {
        if (of && line) {
            line->SetPosition(0, of->Position());
            line->SetPosition(1, of->Position() + of->Forward());
        }
    }
};

} // namespace

bool DebugGizmo::Drawn() {
    return Platform::Current().IsEditor;
}

void DebugGizmo::DrawLine(Vec3 from, Vec3 to, kovar::Color color) {
    if (!Drawn()) {
        return;
    }
    SceneObject& object = SceneObject::Create("DebugLine");
    LineRenderer& line = AddLine(object, color);
    line.SetPosition(0, from);
    line.SetPosition(1, to);
    // Gone at the end of this frame, after it has been drawn.
    Destroy(Handle<SceneObject>(object));
}

void DebugGizmo::Drop() {
    SceneObject& object = Object();
    const std::optional<RaycastHit> hit = Physics::Raycast({object.Position() + Axis::Up * DropHeight, -Axis::Up});
    if (!hit) {
        return;
    }
    object.SetPosition(hit->Point);
    object.SetRotation(Euler(0, EulerAngles(object.Rotation()).y, 0));
}

void DebugGizmo::Start() {
    if (!Drawn()) {
        return;
    }
    SceneObject& sphere = Object().AddChild("Gizmo");
    MeshBuilder mesh;
    mesh.Paint(Color).Glow(1).Smooth().Sphere({}, Radius);
    AddMesh(sphere, mesh.Build());
    auto& follow = sphere.Add<GizmoLine>();
    follow.of = Object();
    follow.line = AddLine(sphere, Color);
}

} // namespace kovar
