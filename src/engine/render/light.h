#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace kovar {

enum class LightType { Directional, Point };

/// The oldest enabled directional light is the sun, and shines along its object's forward axis; the next is a fill
/// without shadows; further ones are ignored. Each mesh takes the two point lights that matter most to it.
class Light : public Component {
public:
    LightType Type = LightType::Directional;
    Color Tint = Color::Hex(0xFFEBC8);
    float Intensity = 1;
    /// Where a point light has faded to nothing. What it reaches costs more to draw, so keep it short.
    float Range = 6;
    /// Only the sun can, and only from at least a few degrees above the horizon.
    bool CastsShadows = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Adds a child that is a sun. `elevation` is its height above the horizon and `heading` the yaw towards it.
Light& AddSun(SceneObject& parent, float elevation = 48, float heading = 145);

} // namespace kovar
