#pragma once

#include "engine/navigation/nav_mesh.h"

#include <limits>

namespace kovar {

/// Walks its object along the navigation mesh in every Update. It has no body and avoids nobody. Paths are found at
/// once, so none is ever pending.
class NavMeshAgent final : public Component {
public:
    /// Metres a second. At 0 the agent waits, and keeps its path.
    float Speed = 3.5f;
    /// Only speeding up takes time.
    float Acceleration = 100;
    /// The agent has arrived, and its path ends, this far from the end.
    float StoppingDistance = 0;

    /// False, and the old path stays, if the agent is off the mesh or no mesh is near `destination`.
    bool SetDestination(Vec3 destination);
    /// The end of the last path, or where the agent was warped to; infinite while it is off the mesh.
    Vec3 Destination() const { return _destination; }

    /// Puts the agent on the mesh near `position`, with no path. If no mesh is near, it goes to `position` itself, is
    /// off the mesh until the next warp, and the result is false.
    bool Warp(Vec3 position);
    void ResetPath();

    bool IsOnNavMesh() const { return _isOnNavMesh; }
    bool HasPath() const { return !_path.Corners.empty(); }
    /// What is left to walk. The first corner is the agent's position.
    const NavPath& Path() const { return _path; }
    /// 0 without a path.
    float RemainingDistance() const { return _path.Length(); }
    Vec3 Velocity() const { return _velocity; }

private:
    static constexpr Vec3 Nowhere{std::numeric_limits<float>::infinity()};

    void OnEnable() override;
    void Update() override;
    void Advance(float distance);

    NavPath _path;
    /// Kept for its memory: where a new path is found before it replaces the current one.
    NavPath _nextPath;
    Vec3 _destination = Nowhere;
    Vec3 _velocity;
    float _pace = 0;
    bool _isOnNavMesh = false;
};

} // namespace kovar
