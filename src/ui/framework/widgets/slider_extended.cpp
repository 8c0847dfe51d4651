#include "ui/framework/widgets/slider_extended.h"

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/slider.h"
#include "foundation/helpers/math_utils.h"

#include <fmt/core.h>

namespace kovar {

void SliderExtended::Wake() {
    MoveBar();
    Bar->ValueChanged.Subscribe(this, &SliderExtended::SetValue);
    ButtonDecrease->Clicked.Subscribe(this, [this] { SetValue(_value - Increment()); });
    ButtonIncrease->Clicked.Subscribe(this, [this] { SetValue(_value + Increment()); });
}

void SliderExtended::SetValue(float value) {
    SetValueWithoutNotification(value);
    OnValueChanged.Raise(_value);
}

void SliderExtended::SetValueWithoutNotification(float value) {
    _value = Clamp(value, MinValue, MaxValue);
    MoveBar();
    UpdateValueLabel();
}

float SliderExtended::Increment() const {
    return DisplayBasedIncrement ? MathUtils::Rescale(Step, MinDisplayedValue, MaxDisplayedValue, MinValue, MaxValue)
                                 : Step;
}

void SliderExtended::SetLabel(std::string name) {
    LabelName->Text = std::move(name);
}

void SliderExtended::ForceDelayedUpdate() {
    // A screen calls this as it is enabled, which may be while this part of it is switched off.
    if (Object().IsActive()) {
        StartRoutine([this]() -> Routine {
            co_await EndOfFrame{};
            MoveBar();
        });
    }
}

// With the range each time: a screen that wakes first sets the value before Wake has run here.
void SliderExtended::MoveBar() {
    Bar->MinValue = MinValue;
    Bar->MaxValue = MaxValue;
    Bar->SetValueWithoutNotify(_value);
}

void SliderExtended::UpdateValueLabel() {
    const double shown = UseDisplayedValues
                             ? MathUtils::Transfer(_value, MinValue, MaxValue, MinDisplayedValue, MaxDisplayedValue)
                             : _value;
    const double unit = std::pow(10.0, Decimals);
    LabelValue->Text = fmt::format("{}", std::nearbyint(shown * unit) / unit + 0.0); // adding 0 turns -0 into 0
}

} // namespace kovar
