/*
 * Swings a lens flare's brightness between _min and _max along the absolute value of a sine, so
 * one pulse lasts pi / SpeedCoeff seconds.
 */
#include "match/gameplay/round/bomb_flare_blinker.h"

#include "engine/core/math.h"
#include "engine/render/quad_renderer.h"
#include "engine/scene/time.h"

#include <cmath>

namespace kovar {

void BombFlareBlinker::Update() {
    _t += Time::Delta() * SpeedCoeff;
    if (_lensFlare) {
        _lensFlare->Brightness = Lerp(_min, _max, std::abs(std::sin(_t)));
    }
}

void BombFlareBlinker::TurnOff() {
    if (_lensFlare) {
        _lensFlare->SetEnabled(false);
    }
}

} // namespace kovar
