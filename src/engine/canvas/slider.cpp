/*
 * Turns the pointer's place along the track into a value, and shows the value by moving anchors. A
 * press is handled like a drag, so the value jumps to the pointer at once.
 */
#include "engine/canvas/slider.h"

#include "engine/canvas/fingerprint.h"

namespace kovar {

void Slider::SetValue(float value) {
    // Taken within the present limits: if MaxValue has been lowered to 3 while 5 is stored,
    // setting 3 raises nothing.
    const float before = Value();
    SetValueWithoutNotify(value);
    if (_value != before) {
        ValueChanged.Raise(_value);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (Accepts(event)) {
        RectTransform& track = Knob ? RectTransform::Of(*Knob->Object().Parent()) : Transform();
        const Rect area = track.LocalRect();
        SetValue(Lerp(MinValue, MaxValue, InverseLerp(area.Min.x, area.Max.x, track.ScreenToLocal(event.Position).x)));
    }
}

void Slider::Describe(Fingerprint& print) const {
    Control::Describe(print);
    print.Add(_value, MinValue, MaxValue);
}

void Slider::Arrange(Orientation /*axis*/) {
    const float fraction = InverseLerp(MinValue, MaxValue, _value);
    if (FillRect) {
        FillRect->AnchorMax.x = fraction;
    }
    if (Knob) {
        Knob->AnchorMin.x = Knob->AnchorMax.x = fraction;
    }
}

} // namespace kovar
