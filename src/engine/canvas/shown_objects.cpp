/*
 * Lists the objects that the canvases show, finds one by its path and tells what would stop a tap
 * on it. Find takes the first match in the front-to-back list. Both that list and Obstacle bring
 * the canvases up to date first, so that they judge by the current layout.
 */
#include "engine/canvas/shown_objects.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"

#include <algorithm>

namespace kovar::ShownObjects {
namespace {

void CollectShown(SceneObject& object, std::vector<Handle<SceneObject>>& shown) {
    if (const auto group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled() && group->Alpha <= 0) {
        return;
    }
    // Later siblings count as in front of earlier ones, and children as in front of their parent:
    // with children A and B the order is B, A, object.
    const auto children = object.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->IsActive() && !(*child)->GetComponent<Canvas>()) {
            CollectShown(**child, shown);
        }
    }
    shown.emplace_back(object);
}

} // namespace

std::vector<Handle<SceneObject>> FrontToBack() {
    Canvas::UpdateAll();
    std::vector<Handle<SceneObject>> shown;
    for (const auto& canvas : Canvas::FrontToBack()) {
        CollectShown(canvas->Object(), shown);
    }
    return shown;
}

bool Matches(const SceneObject& object, std::string_view path) {
    std::vector<std::string> names = Strings::Split(path, '/');
    if (names.empty() || object.Name() != names.back()) {
        return false;
    }
    // Names are used up from the last to the first, at most one for each object, and levels that
    // do not match are passed over. For "A/C", an object C below B below A uses up C, skips B and
    // ends with A.
    for (const SceneObject* above = &object; above && !names.empty(); above = above->Parent()) {
        if (above->Name() == names.back()) {
            names.pop_back();
        }
    }
    return names.empty();
}

Handle<SceneObject> Find(std::string_view path) {
    const auto shown = FrontToBack();
    const auto found = std::ranges::find_if(shown, [&](const auto& object) { return Matches(*object, path); });
    return found == shown.end() ? nullptr : *found;
}

Vec2 CenterOf(SceneObject& object) {
    return RectTransform::Of(object).ScreenRect().Center();
}

std::string Obstacle(const Handle<SceneObject>& object) {
    if (!object || !object->IsActive()) {
        return "it is not shown";
    }
    if (Input::IsCursorLocked() && !Platform::Current().IsMobile) {
        return "the cursor is locked";
    }
    Canvas::UpdateAll();
    if (!Rect{{}, Screen::Size()}.Contains(CenterOf(*object))) {
        return "it is off the screen";
    }
    const Handle<SceneObject> hit = Canvas::Raycast(CenterOf(*object));
    if (!hit) {
        return "nothing catches the pointer there";
    }
    // For a label inside a button the hit may be the button, which counts as reached. A parent
    // without such a handler does not count, or a mere background would pass for everything on it.
    const bool isPartOfControl = object->IsWithin(*hit) && (hit->GetComponent<IPointerClickHandler>() ||
                                                            hit->GetComponent<IPointerDownHandler>());
    return hit->IsWithin(*object) || isPartOfControl ? "" : "the tap would go to " + hit->Path();
}

} // namespace kovar::ShownObjects
