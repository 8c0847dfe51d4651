#pragma once

#include "engine/scene/component.h"

namespace kovar {

class Texture;

/// Puts a lightmap into the scene's table for the renderer on its object, and takes it out when it is destroyed.
/// Setters with the same texture share one entry, which goes with the first of them.
class LightmapSetter : public Component {
public:
    std::shared_ptr<Texture> Lightmap;
    bool Directionality = false;
    Vec2 LigtmapScale{1};
    Vec2 LigtmapOffset;
    int CurrentLightmapIndex = 0;

    /// For whoever sets the scale and the offset: hands them to the renderer, which otherwise keeps its own.
    void ApplyScaleAndOffset() const;

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace kovar
