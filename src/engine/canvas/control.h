#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer.h"

namespace kovar {

/// Base of what the user operates. It catches the pointer over its rectangle, and shows its state on its object and all
/// below it with no wiring: lighter under the mouse, darker while pressed, faded while not interactable.
class Control : public CanvasElement, public IPointerDownHandler, public IPointerUpHandler, public IHoverHandler {
public:
    /// A control that is not interactable still keeps the pointer from what is behind it.
    bool Interactable = true;
    bool ShowsState = true;
    /// How far it sinks while pressed, in canvas units.
    float PressDepth = 0;

    /// Raised whenever the user works a button, a toggle or a drop-down: the place for a click sound.
    static Event<Control&>& AnyActivated();

    /// Its own switch and those of the groups above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _presses > 0; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnHover(bool isOver) override { _hovered = isOver; }

    void Describe(Fingerprint& print) const override;
    void Affect(Inherited& state) const override;
    bool CatchesPointer() const override { return true; }

protected:
    bool Accepts(const PointerEvent& event) const { return event.Button == PointerButton::Left && IsInteractable(); }
    void OnDisable() override;

private:
    int _presses = 0;
    bool _hovered = false;
};

} // namespace kovar
