#pragma once

#include "engine/canvas/canvas_element.h"

namespace kovar {

/// Fades or shuts off its object and all below it. Nested groups multiply.
class CanvasGroup final : public CanvasElement {
public:
    /// A transparent group still catches the pointer.
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    void Describe(Fingerprint& print) const override;
    void Affect(Inherited& state) const override;
};

/// Hides, and keeps the pointer from, whatever of its descendants lies outside its upright rectangle.
class Mask final : public CanvasElement {
public:
    /// Of the corners; half of a square's side or more makes a circle. Only the innermost rounded mask rounds.
    float Radius = 0;

    void Describe(Fingerprint& print) const override;
    void AffectChildren(Inherited& state) const override;
};

} // namespace kovar
