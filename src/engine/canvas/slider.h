#pragma once

#include "engine/canvas/control.h"

namespace kovar {

/// A horizontal slider.
class Slider final : public Control, public IDragHandler {
public:
    float MinValue = 0;
    float MaxValue = 1;
    /// Each may be null. The fill spans its parent up to the value; the knob travels across its parent.
    Handle<RectTransform> FillRect;
    Handle<RectTransform> Knob;

    Event<float> ValueChanged;

    float Value() const { return Clamp(_value, MinValue, MaxValue); }
    /// Clamps, and raises ValueChanged if that changes the value.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { _value = Clamp(value, MinValue, MaxValue); }

    void OnPointerDown(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

    void Describe(Fingerprint& print) const override;
    void Arrange(Orientation axis) override;

private:
    float _value = 0;
};

} // namespace kovar
