/*
 * Bakes the meshes under an object into one skinned mesh. Combine gathers the parts, narrows them
 * by material and bone limit, appends their vertices in world space with one bone each, and hands
 * the result to a SkinnedMeshRenderer on the combiner's object.
 */
#include "ui/framework/tools/mesh_combiner.h"

#include "engine/core/console.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace kovar {

void VorlanMeshCombiner::Start() {
    Combine();
}

bool VorlanMeshCombiner::IsExcluded(const SceneObject& object) const {
    // The topmost object of the hierarchy is never tested.
    for (const SceneObject* at = &object; at && at->Parent(); at = at->Parent()) {
        if (std::ranges::any_of(_excludedTransforms,
                                [at](const Handle<SceneObject>& excluded) { return excluded.Get() == at; })) {
            return true;
        }
    }
    return false;
}

int VorlanMeshCombiner::Combine() {
    std::vector<Handle<MeshRenderer>> parts;
    for (const Handle<MeshRenderer>& holder : Object().GetComponentsInChildren<MeshRenderer>()) {
        const bool own = &holder->Object() == &Object();
        if (holder->SharedMesh && (IncludeThisTransformToCombine || !own) && !IsExcluded(holder->Object())) {
            parts.push_back(holder);
        }
    }
    if (parts.empty()) {
        return 0;
    }
    const auto firstMaterial = [](const MeshRenderer& renderer) {
        return renderer.Materials.empty() ? MaterialPtr() : renderer.Materials.front();
    };
    // The whole mesh gets this material even when the filter is off. It is null if the first part
    // has no materials, and the filter then keeps the other parts whose first material is null.
    const MaterialPtr material = firstMaterial(*parts.front());
    if (_useOnlyMeshesWithSameMaterial) {
        std::erase_if(parts, [&](const Handle<MeshRenderer>& part) { return firstMaterial(*part) != material; });
    }
    // Comes after the material filter, so that the parts dropped there use up no bones.
    if (parts.size() > MeshData::MaxBones) {
        Console::Warning("{}: {} parts, of which the first {} are combined", Object().Name(), parts.size(),
                         MeshData::MaxBones);
        parts.resize(MeshData::MaxBones);
    }

    MeshData combined;
    std::vector<Handle<SceneObject>> bones;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        MeshRenderer& part = *parts[i];
        const Mat4 toWorld = part.Object().LocalToWorld();
        const std::size_t first = combined.Vertices.size();
        combined.Append(part.SharedMesh->Data(), toWorld, 0);
        for (std::size_t v = first; v < combined.Vertices.size(); ++v) {
            // The bone is pushed in this same pass, so index i fits both BindPoses and bones.
            combined.Vertices[v].Bones = {static_cast<std::uint8_t>(i), 0};
            combined.Vertices[v].SecondBoneShare = 0;
        }
        // Takes a vertex from world space back to its part's space before the bone moves it. A
        // vertex at x = 1 in an unrotated part at 5 is stored at 6; once the part moves to 8, it
        // is drawn at 6 - 5 + 8 = 9.
        combined.BindPoses.push_back(glm::inverse(toWorld));
        bones.emplace_back(&part.Object());
        part.SetEnabled(false);
    }

    Handle<SkinnedMeshRenderer> renderer = Object().GetComponent<SkinnedMeshRenderer>();
    if (!renderer) {
        renderer = Object().Add<SkinnedMeshRenderer>();
    }
    renderer->SharedMesh = std::make_shared<Mesh>(std::move(combined));
    renderer->Bones = std::move(bones);
    renderer->Materials = {material};
    renderer->CastsShadows = false;
    renderer->ReceivesShadows = false;
    return static_cast<int>(parts.size());
}

} // namespace kovar
