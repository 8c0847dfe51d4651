#pragma once

namespace kovar {

/// A proportional-integral-derivative controller. Its users may change the gains between steps.
class SimplePID {
public:
    SimplePID() = default;
    SimplePID(float p, float i, float d) : Kp(p), Ki(i), Kd(d) {}

    float Kp = 1;
    float Ki = 0;
    float Kd = 0.1f;

    /// One step of `dt` seconds, which must be above 0.
    float Update(float error, float dt) {
        _integral += error * dt;
        const float derivative = (error - _lastError) / dt;
        _lastError = error;
        return Kp * error + Ki * _integral + Kd * derivative;
    }

    /// Forgets the last error, but not the integral.
    void Reset() { _lastError = 0; }

private:
    float _lastError = 0;
    float _integral = 0;
};

} // namespace kovar
