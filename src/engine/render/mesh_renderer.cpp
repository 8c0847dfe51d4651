/*
 * Tells for a renderer what bounds it fills in the world and which mesh to draw where. A skinned
 * renderer can also draw others as its parts: Join links them both ways, Drawn keeps one merged
 * mesh up to date, and a part that is in it reports empty bounds and nothing to place. Takes
 * decides this for both sides, so that a part is either merged or draws itself. MeasureBones has
 * to run before the bone boxes are read, as WorldBounds and Place see to.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"

#include <utility>

namespace kovar {

Bounds MeshRenderer::WorldBounds() const {
    return SharedMesh ? SharedMesh->LocalBounds().Transformed(Object().LocalToWorld()) : Bounds();
}

PlacedMesh MeshRenderer::Place(const Viewpoint& viewpoint) {
    return {SharedMesh ? &AtDistance(*SharedMesh, viewpoint) : nullptr, Object().LocalToWorld()};
}

void SkinnedMeshRenderer::Join(std::vector<Handle<SkinnedMeshRenderer>> parts) {
    for (const Handle<SkinnedMeshRenderer>& part : _parts) {
        // A part that another renderer has joined since then keeps its newer link.
        if (part && part->_joinedInto == this) {
            part->_joinedInto = {};
        }
    }
    _parts = std::move(parts);
    // A renderer among its own parts would count as drawn by another, namely itself, and vanish.
    std::erase_if(_parts, [this](const Handle<SkinnedMeshRenderer>& part) { return !part || part == this; });
    for (const Handle<SkinnedMeshRenderer>& part : _parts) {
        part->_joinedInto = *this;
    }
    _joinedFrom.clear();
    _joined = nullptr;
    _earlier = nullptr;
}

bool SkinnedMeshRenderer::Takes(const SkinnedMeshRenderer& part) const {
    // One draw has one set of materials, shadow settings and layer, so a part has to agree with
    // this renderer in all of them.
    return part.IsActiveAndEnabled() && part.SharedMesh && part.Materials == Materials &&
           part.CastsShadows == CastsShadows && part.ReceivesShadows == ReceivesShadows &&
           part.Object().GetLayer() == Object().GetLayer();
}

bool SkinnedMeshRenderer::IsDrawnByAnother() const {
    const SkinnedMeshRenderer* joiner = _joinedInto.Get();
    return joiner && joiner->IsActiveAndEnabled() && joiner->Takes(*this);
}

const std::shared_ptr<Mesh>& SkinnedMeshRenderer::Drawn() const {
    if (_parts.empty()) {
        return SharedMesh;
    }
    // Parts are dressed and hidden at any time: a few comparisons a frame notice it.
    size_t count = 0;
    bool same = true;
    const auto compare = [&](const Mesh& mesh) {
        same = same && count < _joinedFrom.size() && _joinedFrom[count] == std::pair{&mesh, mesh.Revision()};
        ++count;
    };
    if (SharedMesh) {
        compare(*SharedMesh);
    }
    for (const Handle<SkinnedMeshRenderer>& handle : _parts) {
        if (const SkinnedMeshRenderer* part = handle.Get(); part && Takes(*part)) {
            compare(*part->SharedMesh);
        }
    }
    // With three meshes recorded and the last one now hidden, the first two match but count is 2,
    // so the mesh is joined anew.
    if (same && count == _joinedFrom.size()) {
        return _joined;
    }
    std::vector<std::shared_ptr<Mesh>> meshes;
    if (SharedMesh) {
        meshes.push_back(SharedMesh);
    }
    for (const Handle<SkinnedMeshRenderer>& handle : _parts) {
        if (const SkinnedMeshRenderer* part = handle.Get(); part && Takes(*part)) {
            meshes.push_back(part->SharedMesh);
        }
    }
    _joinedFrom.clear();
    for (const std::shared_ptr<Mesh>& mesh : meshes) {
        _joinedFrom.emplace_back(mesh.get(), mesh->Revision());
    }
    // A head that the camera comes close to goes and comes back: the mesh without it, or with it, is kept ready.
    std::shared_ptr<Mesh> earlier = std::exchange(_joined, nullptr);
    _joined = meshes.size() > 1 ? Joined(meshes) : meshes.empty() ? nullptr : meshes.front();
    // Set only after Joined has run: until then _earlier keeps the mesh before last alive, and
    // Joined can give it back if the parts have returned to that state.
    _earlier = std::move(earlier);
    return _joined;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const std::shared_ptr<Mesh>& mesh = Drawn();
    if (!mesh || IsDrawnByAnother()) {
        return {};
    }
    const std::vector<Mat4>& bindPoses = mesh->Data().BindPoses;
    if (bindPoses.empty()) {
        return mesh->LocalBounds().Transformed(Object().LocalToWorld());
    }
    MeasureBones(mesh);
    Bounds bounds;
    for (size_t bone = 0; bone < _boneBounds.size(); ++bone) {
        if (_boneBounds[bone].IsEmpty()) {
            continue;
        }
        const SceneObject* object = bone < Bones.size() ? Bones[bone].Get() : nullptr;
        // For a bone without an object, the inverse bind pose brings its box back to the mesh's
        // space, so it stays at rest. Place agrees: there the bind pose and its inverse cancel
        // out, leaving LocalToWorld.
        bounds.Include(_boneBounds[bone].Transformed(object ? object->LocalToWorld()
                                                            : Object().LocalToWorld() * glm::inverse(bindPoses[bone])));
    }
    return bounds;
}

PlacedMesh SkinnedMeshRenderer::Place(const Viewpoint& viewpoint) {
    const std::shared_ptr<Mesh>& mesh = Drawn();
    if (!mesh || IsDrawnByAnother()) {
        return {};
    }
    MeasureBones(mesh);
    // Every bone, the unused too: then the parts of one skeleton have equal skins, which the device sends once.
    const std::vector<Mat4>& bindPoses = mesh->Data().BindPoses;
    _skin.resize(_boneBounds.size());
    for (size_t bone = 0; bone < _skin.size(); ++bone) {
        const SceneObject* object = bone < Bones.size() ? Bones[bone].Get() : nullptr;
        _skin[bone] = object ? object->LocalToWorld() * bindPoses[bone] : Object().LocalToWorld();
    }
    return {&AtDistance(*mesh, viewpoint), Object().LocalToWorld(), _skin};
}

void SkinnedMeshRenderer::NoteDrawn(std::int64_t frame) {
    Renderer::NoteDrawn(frame);
    for (const Handle<SkinnedMeshRenderer>& handle : _parts) {
        if (SkinnedMeshRenderer* part = handle.Get(); part && Takes(*part)) {
            // The qualified call bypasses any override, so a part does not pass the note on to
            // parts of its own.
            part->Renderer::NoteDrawn(frame);
        }
    }
}

void SkinnedMeshRenderer::MeasureBones(const std::shared_ptr<Mesh>& mesh) const {
    const MeshData& data = mesh->Data();
    const size_t count = std::min(data.BindPoses.size(), MeshData::MaxBones);
    if (_measuredMesh == mesh && _boneBounds.size() == count) {
        return;
    }
    _measuredMesh = mesh;
    // The boxes lie in the space of their bones, so they hold for any pose: a frame moves the
    // boxes and need not visit the vertices.
    _boneBounds.assign(count, {});
    for (const Vertex& vertex : data.Vertices) {
        // At share 0 the second slot has no weight and is passed over. Otherwise the vertex goes
        // into both boxes: its blended position lies between the places the two bones give it, so
        // bounds around both contain it.
        for (const size_t bone : std::span(vertex.Bones).first(vertex.SecondBoneShare > 0 ? 2 : 1)) {
            if (bone < count) {
                _boneBounds[bone].Include(Vec3(data.BindPoses[bone] * Vec4(vertex.Position, 1)));
            }
        }
    }
}

MeshRenderer& AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, MaterialPtr material) {
    auto& renderer = object.Add<MeshRenderer>();
    renderer.SharedMesh = std::move(mesh);
    // The single material serves submesh 0; a mesh with more submeshes needs the rest added
    // through the renderer returned.
    renderer.Materials = {std::move(material)};
    return renderer;
}

} // namespace kovar
