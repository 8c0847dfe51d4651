/*
 * Keeps a list of the enabled surfaces and passes questions about the navigation mesh to the data
 * of the last one in it. The first question that needs a surface's data makes it bake, so that
 * call may take long or throw. Without data the answers are empty, or a path with the status
 * Invalid.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/nav_mesh_data.h"
#include "engine/scene/per_engine.h"

namespace kovar {
namespace {

const PerEngine<std::vector<Handle<NavMeshSurface>>> EnabledSurfaces;

const NavMeshData* CurrentData() {
    const Handle<NavMeshSurface> surface = NavMesh::Surface();
    return surface ? surface->Data() : nullptr;
}

} // namespace

float NavPath::Length() const {
    float length = 0;
    // Starting at 1 makes the length 0 for no corner or a single one.
    for (std::size_t i = 1; i < Corners.size(); ++i) {
        length += glm::distance(Corners[i - 1], Corners[i]);
    }
    return length;
}

void NavMeshSurface::Bake() { // NOLINT(bugprone-virtual-near-miss)
    // First, so that a bake that fails is not tried again in every frame.
    _isBaked = true;
    // If this throws, the old mesh stays, which is null after a failed first bake, and Data goes
    // on returning it.
    _data = NavMeshData::Bake(Settings);
}

const NavMeshData* NavMeshSurface::Data() {
    if (!_isBaked) {
        Bake();
    }
    return _data.get();
}

void NavMeshSurface::OnEnable() {
    EnabledSurfaces->emplace_back(this);
}

void NavMeshSurface::OnDisable() {
    // Disabling the newest surface brings back the one enabled before it.
    std::erase(*EnabledSurfaces, this);
}

Handle<NavMeshSurface> NavMesh::Surface() {
    return EnabledSurfaces->empty() ? nullptr : EnabledSurfaces->back();
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 position, float maxDistance) {
    const NavMeshData* data = CurrentData();
    return data ? data->Sample(position, maxDistance) : std::nullopt;
}

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to) {
    NavPath path;
    CalculatePath(from, to, path);
    return path;
}

void NavMesh::CalculatePath(Vec3 from, Vec3 to, NavPath& into) {
    if (const NavMeshData* data = CurrentData()) {
        data->FindPath(from, to, into);
    } else {
        // The caller may pass in a used path, so both its parts are reset.
        into.Status = NavPathStatus::Invalid;
        into.Corners.clear();
    }
}

std::vector<std::array<Vec3, 3>> NavMesh::Triangles() {
    const NavMeshData* data = CurrentData();
    return data ? data->Triangles() : std::vector<std::array<Vec3, 3>>();
}

std::vector<std::array<Vec3, 3>> NavMesh::ReachableTriangles(Vec3 from) {
    const NavMeshData* data = CurrentData();
    return data ? data->ReachableTriangles(from) : std::vector<std::array<Vec3, 3>>();
}

} // namespace kovar
