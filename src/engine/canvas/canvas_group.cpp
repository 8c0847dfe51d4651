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
    const Rect area = Transform().ScreenRect();
    state.Clip = state.Clip ? state.Clip->Intersection(area) : area;
    if (Radius > 0) {
        const float largest = std::min(area.Width(), area.Height()) / 2;
        state.Round = RoundedMask{area, std::min(Radius * std::abs(Object().Scale().x), largest)};
    }
}

} // namespace kovar
