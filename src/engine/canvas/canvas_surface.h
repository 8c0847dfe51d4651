#pragma once

#include "engine/canvas/fingerprint.h"
#include "engine/canvas/inherited.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kovar {

class Canvas;
class CanvasAtlas;
class Painter;
class SceneObject;

/// What a canvas has made of its tree: the triangles, and the places that catch the pointer.
class CanvasSurface {
public:
    DrawList List;

    /// Sizes and scales an outermost canvas.
    static void FitToScreen(Canvas& canvas);

    /// Does nothing more than look, unless something has changed. `atlas` is null when nothing is to be drawn. A screen
    /// that goes away in it keeps the places where it caught the pointer until `holdGoneUntil` (unscaled time), if that
    /// is later than now: see HoldsBack.
    void Update(Canvas& canvas, CanvasAtlas* atlas, float holdGoneUntil = 0);
    /// Makes the next Update start afresh.
    void Invalidate() { _print = {}; }

    /// Appends, topmost first, as of the last Update.
    void Raycast(Vec2 screenPoint, std::vector<Handle<SceneObject>>& found) const;

    /// What catches the pointer at a point, and the child of the canvas (the screen) that it belongs to.
    struct Hit {
        Handle<SceneObject> Object;
        Handle<SceneObject> Screen;
    };
    /// The topmost at a point, as of the last Update; or, with `shownBefore`, in the picture that was on the screen
    /// while this frame's input came in: that of the Update before, if the last one, in the frame just past, changed
    /// anything. What has gone since still counts there, since it was seen.
    std::optional<Hit> Top(Vec2 screenPoint, bool shownBefore) const;
    /// Whether a screen that caught the pointer at a point went away a moment ago, and is not `takerNow`, the screen
    /// that would take a press there now: a press there was meant for what went.
    bool HoldsBack(Vec2 screenPoint, const SceneObject* takerNow) const;

private:
    struct Target {
        Handle<SceneObject> Object;
        Handle<SceneObject> Screen;
        Mat4 LocalToScreen;
        Rect Area;
        std::optional<Rect> Clip;
        std::optional<RoundedMask> Round;

        bool Contains(Vec2 screenPoint) const;
    };

    static Fingerprint Survey(Canvas& canvas);
    void Build(SceneObject& object, const Rect& area, Inherited state, Painter* painter,
               const Handle<SceneObject>& screen);

    Fingerprint _print;
    std::vector<Target> _targets;
    /// The targets that the last Update replaced, and the frame of that Update.
    std::vector<Target> _earlier;
    std::int64_t _builtFrame = -1;
    struct Gone {
        Target Place;
        float Until = 0;
    };
    /// Where screens that went away lately caught the pointer.
    std::vector<Gone> _gone;
};

} // namespace kovar
