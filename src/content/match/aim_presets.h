#pragma once

namespace kovar {

/// The aim assistance's tuning, as the data asset "Singleton/AimHelperPresetContainer".
void RegisterAimHelperPresets();

} // namespace kovar
