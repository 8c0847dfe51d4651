#pragma once

#include "engine/scene/component.h"

namespace kovar {

class Button;
class Label;
class Slider;

/// A slider with minus and plus buttons, a name, and a label that may show the value on another scale.
class SliderExtended : public Component {
public:
    Handle<Slider> Bar;
    Handle<Button> ButtonDecrease;
    Handle<Button> ButtonIncrease;
    Handle<Label> LabelValue;
    Handle<Label> LabelName;

    /// What the buttons add or take; in shown units if DisplayBasedIncrement.
    float Step = 0.1f;
    bool DisplayBasedIncrement = false;
    float MinValue = 0.1f;
    float MaxValue = 3;
    bool UseDisplayedValues = true;
    float MinDisplayedValue = 0;
    float MaxDisplayedValue = 100;
    /// Of the shown value, 0 to 15. Trailing zeros are left out.
    int Decimals = 1;

    Event<float> OnValueChanged;

    /// 0 until it is first set, whatever the range.
    float Value() const { return _value; }
    /// Clamps, and raises OnValueChanged even if nothing changes.
    void SetValue(float value);
    void SetValueWithoutNotification(float value);
    /// The Step in units of the value.
    float Increment() const;
    void SetLabel(std::string name);
    /// Moves the bar to the value at the end of the frame.
    void ForceDelayedUpdate();

protected:
    void Wake() override;

private:
    void MoveBar();
    void UpdateValueLabel();

    float _value = 0;
};

} // namespace kovar
