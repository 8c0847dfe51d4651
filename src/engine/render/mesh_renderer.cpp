#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"

namespace kovar {

Bounds MeshRenderer::WorldBounds() const {
    return SharedMesh ? SharedMesh->LocalBounds().Transformed(Object().LocalToWorld()) : Bounds();
}

PlacedMesh MeshRenderer::Place(const Viewpoint& viewpoint) {
    return {SharedMesh ? &AtDistance(*SharedMesh, viewpoint) : nullptr, Object().LocalToWorld()};
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!SharedMesh) {
        return {};
    }
    const std::vector<Mat4>& bindPoses = SharedMesh->Data().BindPoses;
    if (bindPoses.empty()) {
        return SharedMesh->LocalBounds().Transformed(Object().LocalToWorld());
    }
    MeasureBones();
    Bounds bounds;
    for (size_t bone = 0; bone < _boneBounds.size(); ++bone) {
        if (_boneBounds[bone].IsEmpty()) {
            continue;
        }
        const SceneObject* object = bone < Bones.size() ? Bones[bone].Get() : nullptr;
        bounds.Include(_boneBounds[bone].Transformed(object ? object->LocalToWorld()
                                                            : Object().LocalToWorld() * glm::inverse(bindPoses[bone])));
    }
    return bounds;
}

PlacedMesh SkinnedMeshRenderer::Place(const Viewpoint& viewpoint) {
    if (!SharedMesh) {
        return {};
    }
    MeasureBones();
    // Every bone, the unused too: then the parts of one skeleton have equal skins, which the device sends once.
    _skin.resize(_boneBounds.size());
    for (size_t bone = 0; bone < _skin.size(); ++bone) {
        _skin[bone] = SkinMatrix(bone);
    }
    return {&AtDistance(*SharedMesh, viewpoint), Object().LocalToWorld(), _skin};
}

Mat4 SkinnedMeshRenderer::SkinMatrix(size_t bone) const {
    const SceneObject* object = bone < Bones.size() ? Bones[bone].Get() : nullptr;
    return object ? object->LocalToWorld() * SharedMesh->Data().BindPoses[bone] : Object().LocalToWorld();
}

void SkinnedMeshRenderer::MeasureBones() const {
    const MeshData& data = SharedMesh->Data();
    const size_t count = std::min(data.BindPoses.size(), MeshData::MaxBones);
    if (_measuredMesh == SharedMesh && _boneBounds.size() == count) {
        return;
    }
    _measuredMesh = SharedMesh;
    _boneBounds.assign(count, {});
    for (const Vertex& vertex : data.Vertices) {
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
    renderer.Materials = {std::move(material)};
    return renderer;
}

} // namespace kovar
