#pragma once

#include "engine/render/frustum.h"
#include "engine/render/gl/baked_scenery.h"
#include "engine/render/gl/draw_item.h"
#include "engine/render/gl/quality.h"
#include "engine/render/gl/scene_light.h"
#include "engine/render/occluder_depth.h"
#include "engine/render/sky.h"

namespace kovar {

struct StaticCell;

/// Draws what one camera sees: moving shadows, then the opaque from near to far, the sky behind it, and the
/// transparent from far to near.
class ScenePass {
public:
    explicit ScenePass(GlDevice& device) : _device(device), _scenery(device) {}

    /// With `only` given, just those are drawn, in a studio light.
    void Draw(const Camera& camera, const Framebuffer& target, const RenderQuality& quality,
              std::span<Renderer* const> only = {});

private:
    struct PlacedOccluder {
        float Distance;
        const Occluder* Shape;
        Bounds Extent;
    };
    struct Queued {
        float Key;
        size_t Item;

        auto operator<=>(const Queued&) const = default;
    };

    void PlaceShadowArea(const Camera& camera);
    void CollectScenery(LayerMask layers, const Camera& camera);
    void PlaceOccluders(LayerMask layers, const Camera& camera);
    bool IsHidden(const Bounds& box) const;
    /// `inView` if the frustum holds all of the cell, `inClearView` if no occluder is in front of any of it.
    void EnqueuePieces(const StaticCell& cell, bool inView, bool inClearView);
    void Collect(Renderer& renderer);
    bool Shows(const Bounds& box, float drawDistance) const;
    const Mesh& SceneryAtDistance(const Mesh& shape) const;
    bool ShadowShows(const Bounds& box) const;
    void Enqueue(const DrawItem& item);

    void DrawMovingShadows(ViewUniforms& view);
    void Clear(const Camera& camera);
    void DrawQueue(std::vector<Queued>& queue);
    void DrawOne(const DrawItem& item);
    unsigned LitFeatures(bool receivesShadows) const;
    bool IsInMovingShadow(const Bounds& box) const;
    void DrawSky(const Camera& camera);
    void WarmUp();

    GlDevice& _device;
    BakedScenery _scenery;
    ShadowMap _movingShadows;
    Sky _sky;
    SceneLight _light;

    // For the camera being drawn. The lists keep their memory from frame to frame.
    RenderQuality _quality;
    Viewpoint _viewpoint;
    Frustum _frustum;
    Mat4 _viewProjection{1};
    /// How far from the eye the near plane reaches.
    float _nearReach = 0;
    OccluderDepth _occluders;
    std::vector<PlacedOccluder> _nearOccluders;
    bool _usesScenery = false;
    /// Empty if nothing that moves casts shadows.
    Rect _shadowArea;
    std::vector<DrawItem> _items;
    std::vector<Queued> _opaque;
    std::vector<Queued> _transparent;
    std::vector<DrawItem> _casters;
    /// Around each caster and its shadow.
    std::vector<Bounds> _shadowBoxes;
};

} // namespace kovar
