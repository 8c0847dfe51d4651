#pragma once

#include "engine/render/effect_materials.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace kovar {

/// Base of the renderers that lay out quads in the world afresh for each camera. They cast no shadows.
class QuadRenderer : public Renderer {
public:
    PlacedMesh Place(const Viewpoint& viewpoint) final;

protected:
    /// The material that it draws with unless it is given one.
    QuadRenderer(EffectShape shape, BlendMode blend);

    virtual void LayOut(const Viewpoint& viewpoint) = 0;

    /// `right` and `up` reach from the centre to the edges.
    void AddQuad(Vec3 center, Vec3 right, Vec3 up, Color32 tint);
    /// Two points across a ribbon, `u` of the way along it. All but the first pair are joined to the pair before.
    void AddRibbonPair(Vec3 center, Vec3 side, float u, Color32 tint);

private:
    void JoinLastFour();

    Mesh _quads;
};

/// A bright spot that faces the camera, such as a blinking lamp.
class LensFlare : public QuadRenderer {
public:
    LensFlare() : QuadRenderer(EffectShape::Star, BlendMode::Additive) {}

    Color Tint = Colors::White;
    /// Scales Size; 0 shows nothing.
    float Brightness = 1;
    float Size = 0.5f;

    Bounds WorldBounds() const override;

protected:
    void LayOut(const Viewpoint& viewpoint) override;
};

/// A soft dark patch on the ground under its object, which keeps a figure from seeming to float. It is deeper at the
/// lowest quality, where things that move cast no shadows.
class ContactShadow : public QuadRenderer {
public:
    ContactShadow();

    float Radius = 0.6f;
    /// Gives the ground's point and normal under a position, if there is any. Without it the object stands on level
    /// ground. Asked only when the patch is about to be drawn.
    std::function<std::optional<Ray>(Vec3 position)> FindGround;

    Bounds WorldBounds() const override;

protected:
    void LayOut(const Viewpoint& viewpoint) override;
};

} // namespace kovar
