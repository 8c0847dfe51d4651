#pragma once

#include "engine/canvas/fingerprint.h"
#include "engine/canvas/inherited.h"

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

    /// Does nothing more than look, unless something has changed. `atlas` is null when nothing is to be drawn.
    void Update(Canvas& canvas, CanvasAtlas* atlas);
    /// Makes the next Update start afresh.
    void Invalidate() { _print = {}; }

    /// Appends, topmost first, as of the last Update.
    void Raycast(Vec2 screenPoint, std::vector<Handle<SceneObject>>& found) const;

private:
    struct Target {
        Handle<SceneObject> Object;
        Mat4 LocalToScreen;
        Rect Area;
        std::optional<Rect> Clip;
        std::optional<RoundedMask> Round;

        bool Contains(Vec2 screenPoint) const;
    };

    static Fingerprint Survey(Canvas& canvas);
    void Build(SceneObject& object, const Rect& area, Inherited state, Painter* painter);

    Fingerprint _print;
    std::vector<Target> _targets;
};

} // namespace kovar
