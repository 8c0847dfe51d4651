#pragma once

#include <functional>

namespace kovar {

/// Calls a handler when a delay has passed, and from then on at an interval, at most once for each UpdateTime.
/// Times are in seconds; negative ones count as 0.
class Updater {
public:
    Updater(std::function<void()> handler, float updateInterval, float startDelay);

    Updater& SetUpdateHandler(std::function<void()> handler);
    Updater& SetStartDelay(float seconds);
    Updater& SetUpdateInterval(float seconds);

    float ElapsedTime() const { return _elapsedTime; }
    float StartDelay() const { return _startDelay; }
    float UpdateInterval() const { return _updateInterval; }

    /// By the frame's time.
    void UpdateTime();
    void UpdateTime(float seconds);
    void Reset();
    /// Resets, and drops the handler.
    void Dispose();

private:
    std::function<void()> _updateHandler;
    float _elapsedTime = 0;
    float _startDelay = 0;
    float _updateInterval = 0;
    float _timeToUpdate = 0;
    bool _delayIsOver = false;
};

} // namespace kovar
