#include "content/match/aim_presets.h"

#include "engine/scene/resources.h"
#include "match/gameplay/view/aim_helper_preset.h"

#include <memory>

namespace kovar {
namespace {

/// Gentle, since a mouse gets it as well as a finger: the aim slows a little on the enemy and is pulled toward him
/// at a quarter of a finger's usual speed at most, most near the edge of the cone and never past him.
AimHelperPreset DefaultPreset() {
    AimHelperPreset preset;
    preset.Id = "Default";
    preset.Kp = 0.5f;
    preset.Ki = 0;
    preset.Kd = 0;
    preset.assistSpeedCurveCoeff = 30;
    preset.assistSpeedCurve = Curve::Linear({{0, 0.1f}, {0.5f, 0.25f}, {1, 0.1f}});
    preset.sensitivityCurveToTarget = Curve::Linear({{0, 0.8f}, {1, 1}});
    preset.sensitivityCurveFromTarget = Curve::Linear({{0, 0.7f}, {1, 1}});
    return preset;
}

} // namespace

void RegisterAimHelperPresets() {
    Resources::AddAsset<AimHelperPresetContainer>("Singleton/AimHelperPresetContainer", [] {
        auto container = std::make_shared<AimHelperPresetContainer>();
        container->Presets.push_back(DefaultPreset());
        container->OnAfterDeserialize();
        return container;
    });
}

} // namespace kovar
