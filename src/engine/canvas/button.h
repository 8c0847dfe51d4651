/*
 * Adds clicking to a Control: OnPointerClick raises Clicked for its subscribers.
 */
#pragma once

#include "engine/canvas/control.h"

namespace kovar {

class Button : public Control, public IPointerClickHandler {
public:
    Event<> Clicked;

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace kovar
