#pragma once

#include "engine/core/geometry.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/lighting.h"

namespace kovar {

class Camera;
class Light;

/// The lights that one camera draws with.
class SceneLight {
public:
    /// Takes the engine's lighting and enabled lights.
    void GatherScene(const Camera& camera);
    /// A key light over the camera's shoulder and a cool one from behind, without fog or shadows.
    void GatherStudio(const Camera& camera);

    /// The light and the fog; the rest is left for the caller.
    const ViewUniforms& Uniforms() const { return _uniforms; }
    Vec3 ToSun() const { return _uniforms.ToSun; }
    /// Black if there is no sun.
    Color SunTint() const { return _sunTint; }
    bool SunCastsShadows() const { return _sunCastsShadows; }

    using PointLights = std::array<PointLightUniforms, PointLightsPerMesh>;
    /// The strongest that reach a box, the rest of them black; false if none does.
    bool FindPointLights(const Bounds& box, PointLights& found) const;

private:
    void TakeAmbient(const Lighting& lighting);
    void TakeFog(const FogSettings& fog, const Camera& camera);

    ViewUniforms _uniforms;
    Color _sunTint = Colors::Black;
    bool _sunCastsShadows = false;
    std::vector<PointLightUniforms> _points;
};

} // namespace kovar
