#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace kovar {

/// A marker for whoever edits or inspects a scene: a sphere of `Radius` in `Color` on its object, and a line one
/// metre along the object's forward axis. It is drawn only in the editor (`-editor`); in ordinary play, and on a
/// server, it is an empty component.
class DebugGizmo final : public Component {
public:
    kovar::Color Color = Colors::White;
    /// Metres.
    float Radius = 0.1f;

    /// Whether this process draws gizmos at all.
    static bool Drawn();
    /// A line for the frame in which it is asked for, where gizmos are drawn; nothing otherwise.
    static void DrawLine(Vec3 from, Vec3 to, kovar::Color color);

    /// Sets the object down on whatever lies below it, keeping only its turn about the vertical. Stays put when
    /// nothing does.
    void Drop();

private:
    void Start() override;
};

} // namespace kovar
