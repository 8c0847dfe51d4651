#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class SkinnedMeshRenderer;

/// Merges the meshes below its object into one skinned mesh with a bone for each part, drawn with one material
/// in one call. Each part's own transform stays its bone, so moving a part afterwards moves its share of the mesh.
/// It combines once, when it starts; the parts' own renderers are disabled.
///
/// A mesh holds at most MeshData::MaxBones bones: parts beyond that keep their own renderers.
class VorlanMeshCombiner final : public Component {
public:
    /// Combine only the parts whose first material is the first part's.
    bool _useOnlyMeshesWithSameMaterial = false;
    /// Parts at or below these are left out.
    std::vector<Handle<SceneObject>> _excludedTransforms;
    /// A mesh on the combiner's own object is a part too.
    bool IncludeThisTransformToCombine = false;

    bool UseOnlyMeshesWithSameMaterial() const { return _useOnlyMeshesWithSameMaterial; }
    void SetUseOnlyMeshesWithSameMaterial(bool value) { _useOnlyMeshesWithSameMaterial = value; }
    std::vector<Handle<SceneObject>>& ExcludedTransform() { return _excludedTransforms; }

    /// Does nothing when no part is found. Returns the number of parts combined.
    int Combine();

private:
    void Start() override;
    bool IsExcluded(const SceneObject& object) const;
};

} // namespace kovar
