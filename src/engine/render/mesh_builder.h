#pragma once

#include "engine/render/mesh.h"

namespace kovar {

/// One cross-section of a loft, in the plane across Y unless it is turned.
struct LoftSection {
    Vec3 Center;
    /// Full width and depth.
    Vec2 Size;
    /// 0 is a rectangle, 1 an ellipse.
    float Roundness = 1;
    Quat Rotation;
    /// Left out, the brush's. A colour holds from this section to the next.
    std::optional<Color> Tint;
    /// Left at -1, the brush's bone. A section at a joint shares itself with the other bone there.
    int Bone = -1;
    int SecondBone = -1;
    float SecondBoneShare = 0.5f;
};

/// Makes a mesh out of shapes. Each shape takes the brush and the transform of the moment, and comes out facing
/// outwards, also when mirrored. Uvs are projected onto the faces, in metres times the brush's scale.
///
///     MeshBuilder crate;
///     crate.Paint(Color::Hex(0xB08850)).Box({0, 0.5f, 0}, Vec3(1), 0.02f);
///     crate.Push().Move({0, 1, 0}).Turn(0, 30, 0).Smooth().Cylinder({}, {0, 0.3f, 0}, 0.1f).Pop();
///     AddMesh(object, crate.Build());
class MeshBuilder {
public:
    // The brush

    MeshBuilder& Paint(Color tint);
    /// 0..1 each.
    MeshBuilder& Gloss(float gloss);
    MeshBuilder& Glow(float glow);
    MeshBuilder& Bone(int bone);
    /// Which of the renderer's materials draws what follows.
    MeshBuilder& Submesh(int index);
    /// Faces of a shape that meet at less than this angle are shaded as one. Flat is how it starts.
    MeshBuilder& Smooth(float maxAngle = 62);
    MeshBuilder& Flat() { return Smooth(0); }
    MeshBuilder& UvScale(float repeatsPerMetre);

    // The transform. Each step acts within those before it.

    /// Saves the transform and the brush, for Pop to bring back.
    MeshBuilder& Push();
    MeshBuilder& Pop();
    MeshBuilder& Move(Vec3 offset);
    MeshBuilder& Turn(Quat rotation);
    MeshBuilder& Turn(float pitch, float yaw, float roll) { return Turn(Euler(pitch, yaw, roll)); }
    MeshBuilder& Scale(Vec3 factors);
    /// Runs `build` as it is with side 1, and then mirrored in X with side -1.
    MeshBuilder& BothSides(const std::function<void(int side)>& build);

    // Shapes

    /// 12 triangles, or 44 with a bevel.
    MeshBuilder& Box(Vec3 center, Vec3 size, float bevel = 0);
    /// A bar with a rectangular section that tapers from one end to the other. A section's x lies as near to the X axis
    /// as the bar allows.
    MeshBuilder& Limb(Vec3 from, Vec3 to, Vec2 fromSize, Vec2 toSize, float bevel = 0);
    MeshBuilder& Cylinder(Vec3 from, Vec3 to, float radius, int sides = 12, float bevel = 0);
    /// Either radius may be 0.
    MeshBuilder& Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 12);
    MeshBuilder& Sphere(Vec3 center, Vec3 radii, int sides = 12);
    MeshBuilder& Sphere(Vec3 center, float radius, int sides = 12) { return Sphere(center, Vec3(radius), sides); }
    /// Spins a profile of (radius, height) about the Y axis, and closes its ends.
    MeshBuilder& Lathe(const std::vector<Vec2>& profile, int sides = 12);
    /// A closed skin over the sections. With 8 sides a section is a rectangle with its corners cut.
    MeshBuilder& Loft(const std::vector<LoftSection>& sections, int sides = 8);
    /// A pipe or a cable along a path.
    MeshBuilder& Tube(const std::vector<Vec3>& path, float radius, int sides = 6);
    /// An outline in the XY plane, which may be concave, made `depth` thick about that plane.
    MeshBuilder& Extrude(const std::vector<Vec2>& outline, float depth, float bevel = 0);
    /// The same for a side view: the outline's x is Z, and the thickness lies along X.
    MeshBuilder& ExtrudeSide(const std::vector<Vec2>& outline, float width, float bevel = 0);
    /// The same for a ground plan of (x, z), between two heights.
    MeshBuilder& ExtrudePlan(const std::vector<Vec2>& outline, float bottom, float top, float bevel = 0);
    /// One flat face, seen from where its corners go round clockwise.
    MeshBuilder& Face(const std::vector<Vec3>& corners);
    /// A rectangle in the XY plane that shows a whole texture to someone who looks along Z.
    MeshBuilder& Picture(Vec3 center, Vec2 size);
    /// Another mesh, with its own colours, bones and submeshes.
    MeshBuilder& Append(const MeshData& other);

    // Afterwards

    /// Where the next shape's vertices will begin.
    size_t Mark() const { return _data.Vertices.size(); }
    /// Changes the vertices made since `mark`, which are in the mesh's space: for gradients, patterns and weights.
    MeshBuilder& Modify(size_t mark, const std::function<void(Vertex&)>& change);

    MeshData& Data() { return _data; }
    /// Each leaves the builder without geometry.
    MeshData Take();
    MeshPtr Build() { return std::make_shared<Mesh>(Take()); }

private:
    struct State {
        Mat4 Transform;
        Vertex Brush;
        int Submesh = 0;
        float SmoothAngle = 0;
        float UvScale = 1;
    };

    /// A loop of points, and what its vertices are made from. All rings of a shape have as many points.
    struct Ring {
        std::vector<Vec3> Points;
        Vertex Brush;
    };

    class Shape;

    Ring RingAt(const std::vector<Vec2>& outline, Vec3 center, Quat rotation = {}) const;
    MeshBuilder& Solid(const std::vector<Ring>& rings);

    MeshData _data;
    State _state;
    std::vector<State> _saved;
};

/// A mesh that `build` makes when it is first drawn, and so never in a headless process.
MeshPtr LazyMesh(std::function<void(MeshBuilder&)> build);

} // namespace kovar
