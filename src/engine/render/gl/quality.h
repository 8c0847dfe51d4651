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
        switch (level) {
        case 0: return {.SceneryShadowSize = 2048};
        case 1: return {software ? 3072 : 4096, software ? 1024 : 2048, !software, true, !software, true};
        default: return {4096, 2048, true, true, true, true};
        }
    }
};

} // namespace kovar
