/*
 * Turns the object tree of a canvas into a draw list and a list of places that catch the pointer,
 * and answers pointer queries from the second. Update fits the canvas to the screen and hashes its
 * tree; if neither the hash nor the life of the recorded objects has changed, it stops there.
 * Otherwise it lays the tree out, hashes it again and walks it with Build, which fills both lists
 * from back to front. The queries therefore go through the targets in reverse, and see the tree as
 * the last rebuild left it.
 */
#include "engine/canvas/canvas_surface.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/painter.h"
#include "engine/core/console.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <ranges>

namespace kovar {

namespace {

// ForEachChild leaves out objects for which this is true, so both the hash and the build stop at a
// nested canvas. It does not ask whether that canvas is enabled.
bool HasCanvas(RectTransform& rect) {
    return std::ranges::any_of(rect.Elements(),
                               [](CanvasElement* element) { return dynamic_cast<Canvas*>(element) != nullptr; });
}

/// Calls `visit` with each active child that belongs to the same canvas, and with its up-to-date local rectangle.
template <class Visit>
void ForEachChild(const SceneObject& object, const Rect& area, Visit visit) {
    for (SceneObject* child : object.Children()) {
        if (child->IsActive()) {
            RectTransform& rect = RectTransform::Of(*child);
            if (!HasCanvas(rect)) {
                visit(rect, rect.Resolve(area));
            }
        }
    }
}

// Hashes addresses along with values, so moving an object to another parent or swapping one
// element for an equal one shows up. It skips the same objects and elements as Build does, and
// thus switching one on or off changes the hash too.
void Describe(RectTransform& rect, const Rect& area, Fingerprint& print) {
    const SceneObject& object = rect.Object();
    print.Add(&object, object.Parent(), area, object.PoseVersion());
    for (const CanvasElement* element : rect.Elements()) {
        if (element->IsEnabled()) {
            print.Add(element);
            element->Describe(print);
        }
    }
    ForEachChild(object, area, [&](RectTransform& child, const Rect& childArea) { Describe(child, childArea, print); });
}

} // namespace

void CanvasSurface::FitToScreen(Canvas& canvas) {
    SceneObject& object = canvas.Object();
    if (object.Parent() && object.Parent()->GetComponentInParent<Canvas>()) {
        return;
    }
    const auto scaler = object.GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFor(Screen::Size()) : 1;
    RectTransform& rect = canvas.Transform();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vec2(0.5f);
    // The size is divided by the scale that the object then gets, so the canvas still covers the
    // whole screen: 1920x1080 at scale 1.5 gives 1280x720 canvas units.
    rect.SizeDelta = Screen::Size() / scale;
    object.SetLocalScale(Vec3(scale));
    object.SetPosition({Screen::Size() / 2.0f, 0});
}

Fingerprint CanvasSurface::Survey(Canvas& canvas) {
    Fingerprint print;
    RectTransform& rect = canvas.Transform();
    // Fonts gives other text widths when its exactness changes, so that has to count as a change
    // of the canvas.
    print.Add(rect.ScreenRect(), Fonts::Current().IsExact());
    Describe(rect, rect.LocalRect(), print);
    return print;
}

void CanvasSurface::Update(Canvas& canvas, CanvasAtlas* atlas, float holdGoneUntil) {
    FitToScreen(canvas);
    // Set ahead of the early return below, so that a change of order or camera takes effect
    // without a rebuild.
    List.SortOrder = canvas.SortOrder;
    List.InFrontOf = canvas.RenderMode == CanvasRenderMode::Camera ? canvas.WorldCamera : nullptr;
    // An object that has taken the place of a destroyed one may look just the same.
    const bool targetsLive =
        std::ranges::all_of(_targets, [](const Target& target) { return static_cast<bool>(target.Object); });
    if (targetsLive && Survey(canvas) == _print) {
        return;
    }
    Layout::Rebuild(canvas.Transform());
    // Hashed again because the layout may have changed what the first hash saw; keeping that one
    // would make the next Update rebuild for nothing.
    _print = Survey(canvas);

    List.Clear();
    // A copy, since the search for vanished screens further down needs the last targets even when
    // they do not move to _earlier.
    const std::vector<Target> before = _targets;
    // A second Update in one frame (a test that looks between frames) keeps the picture that was on the screen.
    if (_builtFrame != Time::FrameCount()) {
        _earlier = std::move(_targets);
        _builtFrame = Time::FrameCount();
    }
    _targets.clear();
    std::optional<Painter> painter;
    // With no atlas the walk still collects the targets, but paints nothing.
    if (atlas) {
        painter.emplace(List, *atlas, canvas.ScaleFactor());
    }
    Build(canvas.Object(), canvas.Transform().LocalRect(), {}, painter ? &*painter : nullptr, nullptr);

    const float now = Time::Unscaled();
    std::erase_if(_gone, [now](const Gone& gone) { return gone.Until <= now; });
    if (holdGoneUntil > now) {
        for (const Target& place : before) {
            // A screen stays as long as one target of it is left, even if this particular place is
            // gone. A screen that has been destroyed counts as gone.
            const bool stays = place.Screen && std::ranges::any_of(_targets, [&place](const Target& target) {
                                   return target.Screen.Get() == place.Screen.Get();
                               });
            if (!stays) {
                _gone.push_back({place, holdGoneUntil});
            }
        }
    }
}

// `screen` is null only for the canvas's own object. Each child of that object then becomes the
// screen for itself and all below it. `state` is taken by value, so what one branch does to it
// does not reach its siblings.
void CanvasSurface::Build(SceneObject& object, const Rect& area, Inherited state, Painter* painter,
                          const Handle<SceneObject>& screen) {
    const auto forEachElement = [&object](auto action) {
        for (const CanvasElement* element : RectTransform::Of(object).Elements()) {
            if (element->IsEnabled()) {
                action(*element);
            }
        }
    };
    bool catches = false;
    forEachElement([&](const CanvasElement& element) {
        element.Affect(state);
        catches |= element.CatchesPointer();
    });
    // Asked only after all enabled elements have acted on the state, so a group's BlocksRaycasts
    // also holds for a control on the same object, whichever of the two comes first.
    if (catches && state.BlocksRaycasts) {
        _targets.push_back({object, screen ? screen : Handle<SceneObject>(object), object.LocalToWorld(), area,
                            state.Clip, state.Round});
    }
    // If Begin declines, only this object's own painting is left out; its children are still
    // visited.
    if (painter && painter->Begin(object.LocalToWorld(), area, state)) {
        forEachElement([&](const CanvasElement& element) { Guarded([&] { element.Paint(*painter); }); });
    }
    // Comes after the target and the painting, so a Mask clips what is below it but not its own
    // object.
    forEachElement([&](const CanvasElement& element) { element.AffectChildren(state); });
    ForEachChild(object, area, [&](RectTransform& child, const Rect& childArea) {
        Build(child.Object(), childArea, state, painter, screen ? screen : Handle<SceneObject>(child.Object()));
    });
}

bool CanvasSurface::Target::Contains(Vec2 screenPoint) const {
    if (Clip && !Clip->Contains(screenPoint)) {
        return false;
    }
    if (Round) {
        // How far the point lies past the centre of the nearest corner's circle, per axis. In an
        // area of 100x40 with radius 10, a point (48, 18) from the middle gives (8, 8), whose
        // length of 11.3 is more than 10, so it is outside.
        const Vec2 beyond = glm::abs(screenPoint - Round->Area.Center()) - Round->Area.Size() / 2.0f + Round->Radius;
        if (glm::length(glm::max(beyond, 0.0f)) > Round->Radius) {
            return false;
        }
    }
    // Something flattened to nothing gives no finite point, which no rectangle contains.
    const glm::mat2 axes{Vec2(LocalToScreen[0]), Vec2(LocalToScreen[1])};
    // Takes away the origin in column 3 and undoes both axes, which brings the point into the
    // local space of Area even when the object is turned or scaled.
    return Area.Contains(glm::inverse(axes) * (screenPoint - Vec2(LocalToScreen[3])));
}

std::optional<CanvasSurface::Hit> CanvasSurface::Top(Vec2 screenPoint, bool shownBefore) const {
    // After a rebuild in frame 41, a query with `shownBefore` in frame 42 reads _earlier, and from
    // frame 43 on _targets. Such a query does not check that the object still lives, so callers
    // must expect handles to destroyed objects in the Hit.
    const bool changedJustNow = _builtFrame == Time::FrameCount() - 1;
    for (const Target& target : std::views::reverse(shownBefore && changedJustNow ? _earlier : _targets)) {
        if (target.Contains(screenPoint) && (shownBefore || (target.Object && target.Object->IsActive()))) {
            return Hit{target.Object, target.Screen};
        }
    }
    return std::nullopt;
}

// Expired entries are removed only when Update rebuilds, so the time has to be checked here as
// well.
bool CanvasSurface::HoldsBack(Vec2 screenPoint, const SceneObject* takerNow) const {
    const float now = Time::Unscaled();
    return std::ranges::any_of(_gone, [&](const Gone& gone) {
        return gone.Until > now && gone.Place.Screen.Get() != takerNow && gone.Place.Contains(screenPoint);
    });
}

void CanvasSurface::Raycast(Vec2 screenPoint, std::vector<Handle<SceneObject>>& found) const {
    for (auto target = _targets.rbegin(); target != _targets.rend(); ++target) {
        if (target->Contains(screenPoint) && target->Object && target->Object->IsActive()) {
            found.push_back(target->Object);
        }
    }
}

} // namespace kovar
