/*
 * Turns the state of fingers and mouse into calls on the handlers of scene objects, touches first.
 * Each pointer passes through Begin, Move and End, which share one entry in `_presses` under the
 * pointer's id. Begin settles which objects take the press, the click and the drag; Move can
 * withdraw the first two when a drag starts; End removes the entry and reports the outcome.
 * Handlers are looked up anew for each event, so a component that was disabled since the press
 * hears nothing more.
 */
#include "engine/canvas/pointer_router.h"

#include "engine/canvas/input_field.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"

namespace kovar {

namespace {

/// Of the screen's height.
constexpr float DragThreshold = 1.0f / 100;

// A null object has no handlers, so callers may pass on an empty handle unchecked.
template <class Handler>
std::vector<Handle<Handler>> HandlersOn(const Handle<SceneObject>& object) {
    auto handlers = object ? object->GetComponents<Handler>() : std::vector<Handle<Handler>>();
    std::erase_if(handlers, [](const Handle<Handler>& handler) {
        return !handler.template As<Component>()->IsActiveAndEnabled();
    });
    return handlers;
}

/// The first object from `start` upwards that has any of these handlers.
template <class... Handlers>
Handle<SceneObject> Bubble(const Handle<SceneObject>& start) {
    SceneObject* object = start.Get();
    // One of several kinds is enough to stop: for a press, an object that handles only the release
    // counts too. Past the root the result is null.
    while (object && (HandlersOn<Handlers>(object).empty() && ...)) {
        object = object->Parent();
    }
    return object;
}

template <class Handler, class Parameter, class Argument>
void Send(const Handle<SceneObject>& object, void (Handler::*method)(Parameter), const Argument& argument) {
    // The list is complete before the first call, so a component that a handler adds is not told
    // of this event.
    for (const auto& handler : HandlersOn<Handler>(object)) {
        Guarded([&] { ((*handler).*method)(argument); });
    }
}

} // namespace

void PointerRouter::Route() {
    RouteTouches();
    RouteMouse();
}

void PointerRouter::RouteTouches() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase == TouchPhase::Began) {
            Begin(touch.FingerId, PointerButton::Left, touch.Position);
        }
        // Comes before End, so that the release is judged at the finger's last position.
        Move(touch.FingerId, touch.Position);
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            End(touch.FingerId, touch.Phase == TouchPhase::Ended);
        }
    }
}

void PointerRouter::RouteMouse() {
    const bool isFree = !Input::IsCursorLocked();
    const bool points = isFree && !Platform::Current().IsMobile;
    const Vec2 position = Input::MousePosition();
    // While the mouse does not point, nothing is hovered, and the object that was gets its
    // OnHover(false).
    Hover(points ? Bubble<IHoverHandler>(_pick(position)) : nullptr);
    for (int index = 0; index < 3; ++index) {
        // Relies on the mouse key codes following each other in the order of PointerButton. The
        // pointer ids are -1, -2 and -3.
        const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::MouseLeft) + index);
        const int pointer = -1 - index;
        if (points && Input::WentDown(key)) {
            Begin(pointer, static_cast<PointerButton>(index), position);
        }
        if (points) {
            Move(pointer, position);
        }
        // Runs in each frame for a button that is up; End ignores it if there is no press. If the
        // cursor gets locked during a press, the press ends without a click.
        if (!points || !Input::IsHeld(key)) {
            End(pointer, points);
        }
    }
    if (isFree && Input::Wheel() != Vec2(0)) {
        Send(Bubble<IWheelHandler>(_pick(position)), &IWheelHandler::OnWheel, Input::Wheel());
    }
}

void PointerRouter::Hover(const Handle<SceneObject>& object) {
    if (object != _hovered) {
        // `_hovered` is already replaced when the old object is told, and the old one is told
        // before the new.
        Send(std::exchange(_hovered, object), &IHoverHandler::OnHover, false);
        Send(object, &IHoverHandler::OnHover, true);
    }
}

void PointerRouter::Begin(int pointer, PointerButton button, Vec2 position) {
    const Handle<SceneObject> hit = _pickPress(position);
    Press& press = _presses[pointer];
    press = {
        .Event = {.PointerId = pointer, .Button = button, .Position = position, .PressPosition = position},
        .Pressed = Bubble<IPointerDownHandler, IPointerUpHandler>(hit),
        .Clickable = Bubble<IPointerClickHandler>(hit),
        .Draggable = Bubble<IDragHandler>(hit),
    };
    if (!press.Pressed) {
        // An object that only handles clicks then counts as pressed, which matters for the focus
        // check below.
        press.Pressed = press.Clickable;
    } else if (press.Clickable && !press.Clickable->IsWithin(*press.Pressed)) {
        // A press that something inside has taken is no click on what is around it.
        press.Clickable = nullptr;
    }
    for (const auto& handler : HandlersOn<IDragHandler>(press.Draggable)) {
        press.DragsAtOnce |= handler->DragsAtOnce();
    }
    // A press on anything else, or on nothing, takes the focus away, and does so before the new
    // object hears of the press.
    if (const auto field = InputField::Focused(); field && press.Pressed != &field->Object()) {
        Guarded([&] { field->Unfocus(); });
    }
    Send(press.Pressed, &IPointerDownHandler::OnPointerDown, press.Event);
}

void PointerRouter::Move(int pointer, Vec2 position) {
    const auto found = _presses.find(pointer);
    if (found == _presses.end()) {
        return;
    }
    Press& press = found->second;
    PointerEvent& event = press.Event;
    // Updated even when nobody drags, since End looks for the click under this position.
    event.Delta = position - std::exchange(event.Position, position);
    if (event.Delta == Vec2(0) || !press.Draggable) {
        return;
    }
    if (!event.IsDragging) {
        // Measured from where the press began, so slow movement adds up. On a screen 1080 pixels
        // high a drag starts at 10.8.
        if (!press.DragsAtOnce && glm::distance(position, event.PressPosition) < DragThreshold * Screen::Size().y) {
            return;
        }
        event.IsDragging = true;
        if (press.Pressed != press.Draggable) {
            // The release is sent now, and the handle is cleared so that End does not send it
            // again.
            Send(std::exchange(press.Pressed, nullptr), &IPointerUpHandler::OnPointerUp, event);
        }
        // An object that handles both drag and click can still be clicked after a drag, if the
        // pointer is released over it.
        if (press.Clickable != press.Draggable) {
            press.Clickable = nullptr;
        }
        Send(press.Draggable, &IDragHandler::OnBeginDrag, event);
    }
    Send(press.Draggable, &IDragHandler::OnDrag, event);
}

void PointerRouter::End(int pointer, bool mayClick) {
    // Taken out of the map before any handler runs; the node keeps the press alive until the end
    // of the method.
    const auto node = _presses.extract(pointer);
    if (!node) {
        return;
    }
    const Press& press = node.mapped();
    // Decided before OnPointerUp, whose handler may move or hide what lies under the pointer.
    const bool clicks = mayClick && Bubble<IPointerClickHandler>(_pick(press.Event.Position)) == press.Clickable;
    Send(press.Pressed, &IPointerUpHandler::OnPointerUp, press.Event);
    if (clicks) {
        Send(press.Clickable, &IPointerClickHandler::OnPointerClick, press.Event);
    }
    if (press.Event.IsDragging) {
        Send(press.Draggable, &IDragHandler::OnEndDrag, press.Event);
    }
}

} // namespace kovar
