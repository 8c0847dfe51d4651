/*
 * Prints shot messages to the console behind a switch, and formats and trims vectors.
 */
#include "match/gameplay/weapons/weapon_log.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"

#include <fmt/format.h>

namespace kovar {
namespace {

PerEngine<bool> Enabled;

} // namespace

bool WeaponLog::ShootingLogEnabled() {
    return *Enabled;
}

void WeaponLog::SetShootingLogEnabled(bool enabled) {
    *Enabled = enabled;
}

void WeaponLog::Log(std::string_view message) {
    if (ShootingLogEnabled()) {
        // The message is an argument and not the format, so braces in it are printed as they
        // stand.
        Console::Info("{}", message);
    }
}

std::string VectorUtils::ToStringFull(Vec3 vector) {
    return fmt::format("({}, {}, {})", vector.x, vector.y, vector.z);
}

std::string VectorUtils::ToString(Vec3 vector) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", vector.x, vector.y, vector.z);
}

Vec3 VectorUtils::RoundVector(Vec3 vector, int roundNumber) {
    // With roundNumber 10, 1.29 is cut from 12.9 to 12 and gives 1.2; -1.29 gives -1.2.
    // roundNumber must not be 0, and the scaled value must fit a long long.
    const auto cut = [roundNumber](float value) {
        const float scaled = value * static_cast<float>(roundNumber);
        return static_cast<float>(static_cast<long long>(scaled)) / static_cast<float>(roundNumber);
    };
    return {cut(vector.x), cut(vector.y), cut(vector.z)};
}

} // namespace kovar
