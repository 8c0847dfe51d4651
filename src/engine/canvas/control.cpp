/*
 * Keeps the press and hover state of a control and turns it into a look. The pointer handlers only
 * record; Describe feeds the record into the canvas's hash, so that a change leads to a rebuild,
 * and Affect then applies the look to the state handed down the tree.
 */
#include "engine/canvas/control.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/fingerprint.h"
#include "engine/canvas/inherited.h"
#include "engine/scene/per_engine.h"

namespace kovar {

namespace {

constexpr float HoverLift = 0.09f;
constexpr float PressLift = -0.16f;
constexpr float DisabledLift = -0.3f;
constexpr float DisabledAlpha = 0.6f;
constexpr float DisabledGreying = 0.6f;

} // namespace

Event<Control&>& Control::AnyActivated() {
    static const PerEngine<Event<Control&>> event;
    return *event;
}

bool Control::IsInteractable() const {
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        if (const auto group = object->GetComponent<CanvasGroup>();
            group && group->IsEnabled() && !group->Interactable) {
            return false;
        }
    }
    return Interactable;
}

void Control::OnPointerDown(const PointerEvent& event) {
    _presses += event.Button == PointerButton::Left ? 1 : 0;
}

void Control::OnPointerUp(const PointerEvent& event) {
    // Presses are counted, so with two pointers down the control stays pressed until both are up.
    // The check for zero covers a release that arrives after OnDisable has cleared the count.
    _presses -= event.Button == PointerButton::Left && _presses > 0 ? 1 : 0;
}

void Control::OnDisable() {
    _presses = 0;
    _hovered = false;
}

void Control::Describe(Fingerprint& print) const {
    print.Add(std::array{Interactable, ShowsState, IsPressed(), _hovered});
}

// Disabled wins over pressed, and pressed over hovered. Alpha and Shift build on what came from
// above, while Lift replaces it.
void Control::Affect(Inherited& state) const {
    if (!ShowsState) {
        return;
    }
    if (!Interactable || !state.Interactable) {
        state.Alpha *= DisabledAlpha;
        state.Lift = DisabledLift;
        state.Greying = DisabledGreying;
    } else if (IsPressed()) {
        state.Lift = PressLift;
        state.Shift.y -= PressDepth;
    } else if (_hovered) {
        state.Lift = HoverLift;
    }
}

} // namespace kovar
