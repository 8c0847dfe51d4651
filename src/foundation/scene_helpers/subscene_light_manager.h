#pragma once

#include "engine/render/lighting.h"

namespace kovar {

/// Sets the ambient light when it is enabled, and again when it starts.
class SubsceneLightManager : public Component {
public:
    /// Without it, it does nothing.
    bool OnEnableMode = false;
    /// Decides which of the values below count.
    AmbientMode Source = AmbientMode::Skybox;
    float IntensityMultiplier = 1.5f;
    Color SkyColor;
    Color EquatorColor;
    Color GroundColor;
    Color FlatColor;

protected:
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply() const;
};

} // namespace kovar
