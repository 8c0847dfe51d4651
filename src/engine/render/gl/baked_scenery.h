#pragma once

#include "engine/render/gl/shadow_map.h"

namespace kovar {

class SceneLight;
struct ViewUniforms;

/// The shadows and the occlusion of all enabled static batches, kept until the batches, the sun or the quality change.
class BakedScenery {
public:
    explicit BakedScenery(GlDevice& device) : _device(device) {}

    /// True if it had to bake, which leaves another target entered and another view set.
    bool Refresh(const SceneLight& light, int shadowSize);
    bool Exists() const { return _occlusion.has_value(); }
    /// Binds its textures and fills in its part of `view`. Only if it exists.
    void Offer(ViewUniforms& view) const;

private:
    struct ShadowInputs {
        std::optional<Vec3> ToSun;
        int Size = 0;

        bool operator==(const ShadowInputs&) const = default;
    };

    void Measure();
    void BakeOcclusion();
    void BakeShadows();

    GlDevice& _device;
    std::vector<std::uint64_t> _batches;
    ShadowInputs _shadowInputs;
    Bounds _litArea;
    Bounds _casters;

    ShadowMap _shadows;
    std::optional<GlObject> _occlusion;
    Bounds _occlusionExtent;
    float _occlusionCell = 0;
};

} // namespace kovar
