/*
 * Counts time passed to UpdateTime, first against the start delay and then down to the next call
 * of the handler. The first call comes as soon as the delay is over, since the countdown starts at
 * 0.
 */
#include "ui/framework/widgets/updater.h"

#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace kovar {

Updater::Updater(std::function<void()> handler, float updateInterval, float startDelay) {
    SetUpdateHandler(std::move(handler)).SetUpdateInterval(updateInterval).SetStartDelay(startDelay);
}

Updater& Updater::SetUpdateHandler(std::function<void()> handler) {
    _updateHandler = std::move(handler);
    return *this;
}

Updater& Updater::SetStartDelay(float seconds) {
    _startDelay = std::max(0.0f, seconds);
    return *this;
}

Updater& Updater::SetUpdateInterval(float seconds) {
    _updateInterval = std::max(0.0f, seconds);
    return *this;
}

void Updater::UpdateTime() {
    UpdateTime(Time::Delta());
}

void Updater::UpdateTime(float seconds) {
    _elapsedTime += seconds;
    if (!_delayIsOver) {
        if (_elapsedTime < _startDelay) {
            return;
        }
        _delayIsOver = true;
        // Only the time beyond the delay counts: with a delay of 1, reaching 1.2 leaves 0.2.
        seconds = _elapsedTime - _startDelay;
    }
    _timeToUpdate -= seconds;
    if (_timeToUpdate > 0) {
        return;
    }
    // Missed calls are dropped but the rhythm is kept: at -2.3 with an interval of 1, the next
    // call is due in 0.7.
    _timeToUpdate = _updateInterval > 0 ? std::fmod(_timeToUpdate, _updateInterval) + _updateInterval : 0;
    if (const std::function<void()> handler = _updateHandler) { // a copy, for it may replace itself
        handler();
    }
}

void Updater::Reset() {
    _elapsedTime = 0;
    _timeToUpdate = 0;
    _delayIsOver = false;
}

void Updater::Dispose() {
    Reset();
    _updateHandler = nullptr;
}

} // namespace kovar
