#pragma once

#include "engine/scene/component.h"

#include <array>
#include <optional>

namespace kovar {

class NavMeshData;

/// Who a mesh is baked for. Metres and degrees.
struct NavMeshSettings {
    /// How far the mesh keeps from walls and drops. More than a character's radius, for those who cut corners.
    float AgentRadius = 0.6f;
    float AgentHeight = 1.9f;
    float MaxClimb = 0.3f;
    float MaxSlope = 46;
    /// Halving it makes a bake four times as long.
    float CellSize = 0.2f;
    LayerMask Layers = LayerMask::All();
};

enum class NavPathStatus {
    Complete,
    /// It ends as near to the goal as one can get.
    Partial,
    Invalid
};

struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    /// From the start to the end, both included.
    std::vector<Vec3> Corners;

    float Length() const;
};

/// Gives its scene a navigation mesh, baked from the scenery colliders when it is first needed: a peer that has no
/// agents never pays for it. If several are enabled, the newest counts.
class NavMeshSurface final : public Component {
public:
    NavMeshSettings Settings;

    /// Bakes now, from the scenery as it stands.
    void Bake(); // NOLINT(bugprone-virtual-near-miss): no kin of Wake
    /// Null if there is nothing to walk on.
    const NavMeshData* Data();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<const NavMeshData> _data;
    bool _isBaked = false;
};

/// Questions to the current navigation mesh. Without one, every answer is empty.
namespace NavMesh {

Handle<NavMeshSurface> Surface();

/// The nearest point of the mesh, if there is one within `maxDistance`. The mesh lies up to 0.2 m above the floor.
std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance);
/// Both ends are first taken to the mesh: the start from 2 m away at most, the goal from 16 m.
NavPath CalculatePath(Vec3 from, Vec3 to);
/// The same into `into`, whose memory is kept.
void CalculatePath(Vec3 from, Vec3 to, NavPath& into);
/// For drawing.
std::vector<std::array<Vec3, 3>> Triangles();
/// Of the part of the mesh that one can walk to from near `from`.
std::vector<std::array<Vec3, 3>> ReachableTriangles(Vec3 from);

} // namespace NavMesh
} // namespace kovar
