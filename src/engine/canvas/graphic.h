#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/core/color.h"

namespace kovar {

/// Something that is drawn in its rectangle.
class Graphic : public CanvasElement {
public:
    Color Tint;
    /// Whether it catches the pointer, also while it is transparent.
    bool RaycastTarget = true;

    bool CatchesPointer() const override { return RaycastTarget; }
};

} // namespace kovar
