#pragma once

#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace kovar::DuskHarbor {

/// Counts frames.
class FPSRizuruv final : public Component {
public:
    /// Over the last whole second; 0 until there has been one.
    float FramesPerSecond() const { return _framesPerSecond; }

private:
    void Update() override {
        ++_frames;
        _seconds += Time::UnscaledDelta();
        if (_seconds >= 1) {
            _framesPerSecond = std::exchange(_frames, 0) / std::exchange(_seconds, 0);
        }
    }

    int _frames = 0;
    float _seconds = 0;
    float _framesPerSecond = 0;
};

} // namespace kovar::DuskHarbor
