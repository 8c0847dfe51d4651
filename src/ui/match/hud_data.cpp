#include "ui/match/hud_data.h"

#include "engine/core/math.h"

#include <cstdint>

namespace kovar {
namespace {

bool AtEnd(float progress) {
    return Approximately(progress, 0) || Approximately(progress, 1);
}

} // namespace

bool HUDData::WeaponIsReady() const {
    return AtEnd(ReloadingProgress.Value()) && AtEnd(EquippingProgress.Value());
}

float HUDData::Progress(int frame, int start, int duration) {
    // In 64 bits, so that the distance from Never does not wrap round.
    const std::int64_t elapsed = std::int64_t{frame} - std::int64_t{start};
    if (duration <= 0) {
        return elapsed >= 0 ? 1.0f : 0.0f;
    }
    return Clamp01(static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(duration)));
}

} // namespace kovar
