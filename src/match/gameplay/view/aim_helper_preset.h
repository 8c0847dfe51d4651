#pragma once

#include "engine/core/curve.h"

#include <map>
#include <string>
#include <vector>

namespace kovar {

/// The tuning of one kind of aim assistance, named by a weapon. A usable preset fills all three curves: an empty one
/// is 0 everywhere, which would stop the player's own aim or the correction near an enemy.
struct AimHelperPreset {
    std::string Id;
    /// Gains of the controller that pulls the aim toward the target.
    float Kp = 0;
    float Ki = 0;
    float Kd = 0;
    /// Aim units a second that the correction reaches at most, times assistSpeedCurve.
    float assistSpeedCurveCoeff = 30;
    /// Each over the offset to the target, 0 on it and 1 at the edge of the weapon's assist cone.
    Curve assistSpeedCurve;
    /// Factors on the player's own aim, when he turns toward the target and away from it.
    Curve sensitivityCurveToTarget;
    Curve sensitivityCurveFromTarget;
};

/// The presets of the game, one per id, from the data asset "Singleton/AimHelperPresetContainer".
class AimHelperPresetContainer {
public:
    std::vector<AimHelperPreset> Presets;
    /// Filled from Presets once the asset is loaded; a later preset replaces an earlier one of the same id.
    std::map<std::string, AimHelperPreset, std::less<>> PresetsDict;

    void OnAfterDeserialize();
    void OnBeforeSerialize() {}
    /// Null for an id that no preset has.
    const AimHelperPreset* Find(std::string_view id) const;
};

} // namespace kovar
