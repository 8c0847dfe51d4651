#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace kovar {

/// Says how a scene editor should mark its object. It does nothing in the game.
class GizmoDrawer final : public Component {
public:
    enum class MeshType { Cube, Sphere };
    enum class DrawType { Shaded, Wireframe };

    MeshType Mesh = MeshType::Cube;
    DrawType Draw = DrawType::Shaded;
    kovar::Color Color;
    Vec3 Scale{1};
    Vec3 Vector = Axis::Forward;
    std::string Label = "Gizmo";
};

} // namespace kovar
