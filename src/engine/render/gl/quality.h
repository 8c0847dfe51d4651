#pragma once

namespace kovar {

/// What a quality level means.
struct RenderQuality {
    int SceneryShadowSize = 0;
    /// 0 if what moves casts no shadows.
    int MovingShadowSize = 0;
    bool SoftShadows = false;
    bool Occlusion = false;
    bool Multisampling = false;
    bool Focusing = false;

    /// What costs a graphics card nothing, the software rasteriser gets only at the highest level.
    static RenderQuality Of(int level, bool software) {
        if (level == 0) {
            return {.SceneryShadowSize = 2048};
        }
        const bool isLavish = level > 1 || !software;
        return {.SceneryShadowSize = isLavish ? 4096 : 3072,
                .MovingShadowSize = isLavish ? 2048 : 1024,
                .SoftShadows = true,
                .Occlusion = true,
                .Multisampling = isLavish,
                .Focusing = true};
    }
};

} // namespace kovar
