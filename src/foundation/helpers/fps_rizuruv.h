#pragma once

#include "engine/scene/component.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace kovar::DuskHarbor {

/// Counts frames, a second at a time.
class FPSRizuruv final : public Component {
public:
    /// How many of the last whole seconds AvgFps spans.
    static constexpr int Periods = 4;

    /// Over the last whole second; 0 until there has been one.
    float FramesPerSecond() const { return _framesPerSecond; }
    /// The whole mean of the last few seconds' rates, each rounded to a whole number; 0 until there has been one.
    int AvgFps() const {
        return _periods == 0 ? 0 : std::accumulate(_rates.begin(), _rates.begin() + _periods, 0) / _periods;
    }

private:
    void Update() override {
        ++_frames;
        _seconds += Time::UnscaledDelta();
        if (_seconds >= 1) {
            _framesPerSecond = static_cast<float>(std::exchange(_frames, 0)) / std::exchange(_seconds, 0.f);
            _rates[static_cast<std::size_t>(_next)] = static_cast<int>(std::lround(_framesPerSecond));
            _next = (_next + 1) % Periods;
            _periods = std::min(_periods + 1, Periods);
        }
    }

    int _frames = 0;
    float _seconds = 0;
    float _framesPerSecond = 0;
    std::array<int, Periods> _rates{};
    int _next = 0;
    int _periods = 0;
};

} // namespace kovar::DuskHarbor
