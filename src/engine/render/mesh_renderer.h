#pragma once

#include "engine/render/renderer.h"

namespace kovar {

/// Draws a rigid mesh at its object.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh;

    Bounds WorldBounds() const override;
    PlacedMesh Place(const Viewpoint& viewpoint) override;
    const Mesh* SharedShape() const override { return SharedMesh.get(); }
};

/// Draws a mesh whose vertices follow bones. Its own object's pose counts only in place of a bone that is missing.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh;
    /// In the order of the mesh's bind poses.
    std::vector<Handle<SceneObject>> Bones;

    /// Follows the bones wherever they go, so a ragdoll is never culled by mistake.
    Bounds WorldBounds() const override;
    PlacedMesh Place(const Viewpoint& viewpoint) override;
    const Mesh* SharedShape() const override { return SharedMesh.get(); }

private:
    Mat4 SkinMatrix(size_t bone) const;
    void MeasureBones() const;

    std::vector<Mat4> _skin;
    mutable std::shared_ptr<Mesh> _measuredMesh;
    /// In each bone's space, around the vertices that it moves.
    mutable std::vector<Bounds> _boneBounds;
};

/// Adds a MeshRenderer with one material.
MeshRenderer& AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, MaterialPtr material = nullptr);

} // namespace kovar
