#pragma once

#include "engine/scene/component.h"

namespace kovar {

class LensFlare;

/// Pulses the planted bomb's flare, faster as the countdown runs out.
class BombFlareBlinker final : public Component {
public:
    Handle<LensFlare> _lensFlare;
    float _min = 15;
    float _max = 40;
    /// Radians a second; the bomb sets it every frame.
    float SpeedCoeff = 0;

    void TurnOff();

private:
    void Update() override;

    float _t = 0;
};

} // namespace kovar
