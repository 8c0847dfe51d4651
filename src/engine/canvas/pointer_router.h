#pragma once

#include "engine/canvas/pointer.h"

#include <functional>
#include <map>

namespace kovar {

/// Turns the frame's fingers and mouse into the events of pointer.h.
class PointerRouter {
public:
    /// Answers the topmost object at a screen point, or null.
    using Picker = std::function<Handle<SceneObject>(Vec2)>;

    /// `pickPress` answers what may take a press there; by default the same as `pick`.
    explicit PointerRouter(Picker pick, Picker pickPress = {})
        : _pick(std::move(pick)), _pickPress(pickPress ? std::move(pickPress) : _pick) {}

    void Route();

private:
    struct Press {
        PointerEvent Event;
        Handle<SceneObject> Pressed;
        Handle<SceneObject> Clickable;
        Handle<SceneObject> Draggable;
        bool DragsAtOnce = false;
    };

    void RouteTouches();
    void RouteMouse();
    void Hover(const Handle<SceneObject>& object);

    void Begin(int pointer, PointerButton button, Vec2 position);
    void Move(int pointer, Vec2 position);
    void End(int pointer, bool mayClick);

    Picker _pick;
    Picker _pickPress;
    std::map<int, Press> _presses;
    Handle<SceneObject> _hovered;
};

} // namespace kovar
