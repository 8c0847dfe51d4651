#pragma once

#include "engine/render/quad_renderer.h"

namespace kovar {

/// A ribbon through points in the world, turned to face the camera.
class LineRenderer : public QuadRenderer {
public:
    LineRenderer() : QuadRenderer(EffectShape::Beam, BlendMode::Alpha) {}

    std::vector<Vec3> Points;
    float StartWidth = 0.05f;
    float EndWidth = 0.05f;
    Color StartColor = Colors::White;
    Color EndColor = Colors::White;

    /// Adds points as far as `index` if there are fewer.
    void SetPosition(size_t index, Vec3 point);

    Bounds WorldBounds() const override;

protected:
    void LayOut(const Viewpoint& viewpoint) override;
};

/// A line through where its object has lately been. It starts at the object.
class TrailRenderer : public LineRenderer {
public:
    float Seconds = 0.4f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<float> _times;
};

} // namespace kovar
