/*
 * Raises AnyActivated with the button, then Clicked, for accepted clicks only.
 */
#include "engine/canvas/button.h"

namespace kovar {

void Button::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) {
        AnyActivated().Raise(*this);
        Clicked.Raise();
    }
}

} // namespace kovar
