#pragma once

#include "engine/render/draw_list.h"

namespace kovar {

/// What groups, masks and controls hand down the tree.
struct Inherited {
    float Alpha = 1;
    /// Colours move so far towards white, or if negative towards black.
    float Lift = 0;
    /// Colours move so far towards their grey.
    float Greying = 0;
    /// In canvas units; moves what is drawn but not what is hit.
    Vec2 Shift;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    /// In screen pixels.
    std::optional<Rect> Clip;
    std::optional<RoundedMask> Round;
};

} // namespace kovar
