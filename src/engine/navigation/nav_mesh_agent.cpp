/*
 * Moves an object along a path of corners whose front is kept at the object's position.
 * SetDestination finds the path, Update turns pace and time into a stride, and Advance spends the
 * stride on the corners. Warp decides whether the agent is on the mesh; while it is not,
 * SetDestination refuses.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/nav_mesh_data.h"
#include "engine/scene/time.h"

namespace kovar {
namespace {

/// Enough for a character that stands against a wall, or on a crate.
constexpr float WarpReach = 2.5f;

} // namespace

bool NavMeshAgent::SetDestination(Vec3 destination) {
    if (!_isOnNavMesh) {
        return false;
    }
    // The search goes into the spare path, so a failure leaves the current one whole.
    NavMesh::CalculatePath(Object().Position(), destination, _nextPath);
    if (_nextPath.Corners.empty()) {
        return false;
    }
    _destination = _nextPath.Corners.back();
    std::swap(_path, _nextPath);
    return true;
}

bool NavMeshAgent::Warp(Vec3 position) {
    ResetPath();
    const std::optional<Vec3> onMesh = NavMesh::SamplePosition(position, WarpReach);
    _isOnNavMesh = onMesh.has_value();
    _destination = onMesh.value_or(Nowhere);
    if (IsFinite(position)) {
        Object().SetPosition(onMesh.value_or(position));
    }
    return _isOnNavMesh;
}

void NavMeshAgent::ResetPath() {
    _path.Status = NavPathStatus::Invalid;
    _path.Corners.clear();
    _velocity = {};
    _pace = 0;
}

void NavMeshAgent::OnEnable() {
    Warp(Object().Position());
}

void NavMeshAgent::Update() {
    const float deltaTime = Time::Delta();
    if (!HasPath() || deltaTime <= 0) {
        return;
    }
    _pace = std::min(_pace + Acceleration * deltaTime, std::max(Speed, 0.0f));
    const float left = std::max(RemainingDistance() - StoppingDistance, 0.0f);
    // With the default speeds and frames of 0.02 s, the pace goes from 0 to 2 and the first stride
    // is 0.04 m; the next frame reaches 3.5 and 0.07 m.
    const float stride = std::min(_pace * deltaTime, left);
    const Vec3 before = _path.Corners.front();
    if (stride > 0) {
        Advance(stride);
    }
    _velocity = (_path.Corners.front() - before) / deltaTime;
    // std::min returns one of its arguments unchanged, so the exact comparison holds on arrival.
    // The velocity is taken earlier because ResetPath clears the corners; it also sets the
    // velocity to 0.
    if (stride == left) {
        ResetPath();
    }
}

void NavMeshAgent::Advance(float distance) {
    std::vector<Vec3>& corners = _path.Corners;
    // With legs of 1 m and 4 m, a stride of 2 m drops the first corner and goes 1 m into the
    // second leg. The last corner is never dropped, so the front stays valid.
    while (corners.size() > 1 && distance >= glm::distance(corners[0], corners[1])) {
        distance -= glm::distance(corners[0], corners[1]);
        corners.erase(corners.begin());
    }
    if (corners.size() > 1) {
        // Between two corners the ground may rise and fall as the straight line does not.
        const Vec3 ahead = MoveTowards(corners[0], corners[1], distance);
        const Handle<NavMeshSurface> surface = NavMesh::Surface();
        const NavMeshData* mesh = surface ? surface->Data() : nullptr;
        corners[0] = {ahead.x, (mesh ? mesh->HeightAt(ahead) : std::nullopt).value_or(ahead.y), ahead.z};
    }
    Object().SetPosition(corners[0]);
}

} // namespace kovar
