#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/canvas/canvas_group.h"

namespace kovar {

/// For clips: the alpha of an object's CanvasGroup, which it must have.
inline constexpr AnimatedNumber GroupAlphaNumber{
    [](SceneObject& object) { return object.GetComponent<CanvasGroup>()->Alpha; },
    [](SceneObject& object, float alpha) { object.GetComponent<CanvasGroup>()->Alpha = alpha; }};

} // namespace kovar
