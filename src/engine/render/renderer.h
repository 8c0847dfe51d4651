#pragma once

#include "engine/core/geometry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace kovar {

class Mesh;

/// Where a camera is, for what turns to face it.
struct Viewpoint {
    Vec3 Position;
    Quat Rotation;
    /// How many times larger than in a 60-degree view things look, as through a scope; distances for the level of
    /// detail are divided by it.
    float Zoom = 1;
};

/// From `Distance` on, a copy of the mesh simplified to cubes of `Cell` metres is drawn (Mesh::Coarser).
struct DetailLevel {
    float Distance;
    float Cell;
};

/// A mesh as it stands in the world for one drawing.
struct PlacedMesh {
    /// Null draws nothing.
    const Mesh* Shape = nullptr;
    Mat4 LocalToWorld;
    /// For each bone, from the mesh's space to the world; empty for a rigid mesh.
    std::span<const Mat4> Skin;
};

/// Base of the components that draw. Each draws while it is enabled, for the cameras whose mask has its layer.
class Renderer : public Component {
public:
    /// One for each submesh, shared with whoever else has them. The last serves any further submeshes; none, or null,
    /// is a plain lit material.
    std::vector<MaterialPtr> Materials;
    bool CastsShadows = true;
    /// Without, only the scenery's shade reaches it, vertex by vertex: the right choice for characters.
    bool ReceivesShadows = true;
    /// Not drawn from farther away than this; 0 for no limit.
    float DrawDistance = 0;
    /// Coarser copies for afar, by increasing distance from the object's origin.
    std::vector<DetailLevel> DetailLevels;
    /// An entry of Lighting::Lightmaps that lights it in place of the sun and the ambient light, or -1.
    int LightmapIndex = -1;
    Vec2 LightmapScale{1};
    Vec2 LightmapOffset;

    /// Replaces that material with a copy, unless this renderer is its only user, so that it can be changed freely.
    Material& OwnMaterial(size_t index = 0);
    const Material& MaterialFor(size_t submesh) const;

    /// Around all that it would draw now.
    virtual Bounds WorldBounds() const = 0;
    /// Valid until the next call.
    virtual PlacedMesh Place(const Viewpoint& viewpoint) = 0;

    /// The mesh that it draws in full detail, if it has one.
    virtual const Mesh* SharedShape() const { return nullptr; }
    /// The mesh, or the coarser copy of it that suits the distance.
    const Mesh& AtDistance(const Mesh& mesh, const Viewpoint& viewpoint) const;

    /// Whether a camera drew it in this frame or the last.
    bool IsVisible() const;
    virtual void NoteDrawn(std::int64_t frame) { _drawnInFrame = frame; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int64_t _drawnInFrame = -1;
};

} // namespace kovar
