/*
 * Copies the ambient values that belong to Source into the current lighting, then sets the mode to
 * match.
 */
#include "foundation/scene_helpers/subscene_light_manager.h"

namespace kovar {

void SubsceneLightManager::Apply() const {
    if (!OnEnableMode) {
        return;
    }
    Lighting& lighting = Lighting::Current();
    switch (Source) {
    case AmbientMode::Flat: lighting.AmbientLight = FlatColor; break;
    case AmbientMode::Trilight:
        // Trilight also puts the sky colour into AmbientLight, the field that Flat uses.
        lighting.AmbientLight = SkyColor;
        lighting.AmbientSkyColor = SkyColor;
        lighting.AmbientGroundColor = GroundColor;
        lighting.AmbientEquatorColor = EquatorColor;
        break;
    // Skybox changes only the intensity besides the mode; colours set earlier stay.
    case AmbientMode::Skybox: lighting.AmbientIntensity = IntensityMultiplier; break;
    case AmbientMode::Custom: break;
    }
    lighting.Mode = Source;
}

} // namespace kovar
