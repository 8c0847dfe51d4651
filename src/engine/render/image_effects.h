#pragma once

#include "engine/scene/component.h"

// Effects on the picture of the camera on the same object, while they are enabled. Each redraws the whole screen, so
// they are for menus and pauses rather than for play.

namespace kovar {

/// Blurs all that has been drawn so far, but not the draw lists in front of this camera.
class BlurEffect : public Component {
public:
    /// How far each iteration spreads a point; 4 is about a hundredth of the screen's height.
    float BlurSize = 3;
    int Iterations = 2;
};

/// Blurs what is nearer or farther than the focus. The lowest quality level does without.
class DepthOfField : public Component {
public:
    float FocusDistance = 10;
    /// An f-number: the smaller, the less is sharp. At 4, what is twice as far as the focus is fully blurred.
    float Aperture = 5.6f;
};

} // namespace kovar
