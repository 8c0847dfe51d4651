#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace kovar {

/// The shot log: off unless a developer switches it on.
namespace WeaponLog {

bool ShootingLogEnabled();
void SetShootingLogEnabled(bool enabled);
/// Information in the console while the switch is on.
void Log(std::string_view message);

} // namespace WeaponLog

namespace VectorUtils {

/// "(x, y, z)" with every digit that the float needs to be read back.
std::string ToStringFull(Vec3 vector);
/// "(x, y, z)" with one decimal.
std::string ToString(Vec3 vector);
/// Each component cut toward zero to a multiple of 1 / roundNumber.
Vec3 RoundVector(Vec3 vector, int roundNumber);

} // namespace VectorUtils
} // namespace kovar
