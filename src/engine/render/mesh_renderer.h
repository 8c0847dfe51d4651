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

    /// Draws these renderers, which hang on the same bones, together with its own mesh in one call: each that is
    /// enabled and has this one's materials and shadows. Those draw nothing themselves meanwhile, and this one's detail
    /// levels choose their coarser copies. Its own mesh may be null.
    void Join(std::vector<Handle<SkinnedMeshRenderer>> parts);

    /// Follows the bones wherever they go, so a ragdoll is never culled by mistake. Empty while another draws it.
    Bounds WorldBounds() const override;
    PlacedMesh Place(const Viewpoint& viewpoint) override;
    const Mesh* SharedShape() const override { return Drawn().get(); }
    void NoteDrawn(std::int64_t frame) override;

private:
    /// Its own mesh, or the one joined from it and its parts.
    const std::shared_ptr<Mesh>& Drawn() const;
    bool Takes(const SkinnedMeshRenderer& part) const;
    bool IsDrawnByAnother() const;
    void MeasureBones(const std::shared_ptr<Mesh>& mesh) const;

    std::vector<Handle<SkinnedMeshRenderer>> _parts;
    Handle<SkinnedMeshRenderer> _joinedInto;
    /// What `_joined` was made of.
    mutable std::vector<std::pair<const Mesh*, std::uint64_t>> _joinedFrom;
    mutable std::shared_ptr<Mesh> _joined;
    mutable std::shared_ptr<Mesh> _earlier;
    std::vector<Mat4> _skin;
    mutable std::shared_ptr<Mesh> _measuredMesh;
    /// In each bone's space, around the vertices that it moves.
    mutable std::vector<Bounds> _boneBounds;
};

/// Adds a MeshRenderer with one material.
MeshRenderer& AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, MaterialPtr material = nullptr);

} // namespace kovar
