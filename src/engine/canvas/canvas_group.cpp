#include "engine/canvas/canvas_group.h"

#include "engine/canvas/fingerprint.h"
#include "engine/canvas/inherited.h"

namespace kovar {

void CanvasGroup::Describe(Fingerprint& print) const {
    print.Add(Alpha, Interactable, BlocksRaycasts);
}

void CanvasGroup::Affect(Inherited& state) const {
    state.Alpha *= Clamp01(Alpha);
    state.Interactable &= Interactable;
    state.BlocksRaycasts &= BlocksRaycasts;
}

void Mask::Describe(Fingerprint& print) const {
    print.Add(Radius);
}

void Mask::AffectChildren(Inherited& state) const {
    // On whole pixels: the same as a round shape of this rectangle, or else all that a shape of it could touch.
    const Rect exact = Transform().ScreenRect();
    const Vec2 size = glm::round(exact.Size());
    const Vec2 corner = glm::floor(exact.Center() - size / 2.0f + 0.51f);
    const Rect area =
        Radius > 0 ? Rect{corner, corner + size} : Rect{glm::floor(exact.Min + 0.01f), glm::ceil(exact.Max - 0.01f)};
    state.Clip = state.Clip ? state.Clip->Intersection(area) : area;
    if (Radius > 0) {
        const float largest = std::min(area.Width(), area.Height()) / 2;
        state.Round = RoundedMask{area, std::min(Radius * std::abs(Object().Scale().x), largest)};
    }
}

} // namespace kovar
