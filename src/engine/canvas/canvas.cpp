#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_atlas.h"
#include "engine/canvas/canvas_surface.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace kovar {

/// Runs the enabled canvases of an engine.
class CanvasSystem : public Tracked {
public:
    CanvasSystem()
        : _router([this](Vec2 point) { return Top(point); }, [this](Vec2 point) { return TopForPress(point); }) {
        Engine::Current().On(FramePhase::UiEvents).Subscribe(this, [this] {
            if (UpdatedEachFrame) {
                DeliverInput();
            }
        });
        Engine::Current().On(FramePhase::Layout).Subscribe(this, [this] {
            if (UpdatedEachFrame) {
                Update();
            }
        });
        Screen::Resized().Subscribe(this, &CanvasSystem::FitToScreen);
    }

    /// Oldest first.
    std::vector<Handle<Canvas>> Canvases;
    bool UpdatedEachFrame = true;

    void Update() {
        CanvasAtlas* atlas = Screen::HasWindow() ? &_atlas : nullptr;
        if (atlas) {
            Fonts::Current().MeasureExactly();
        }
        UpdateSurfaces(atlas);
        // Mostly it is full of what is no longer shown. If that was not it, it is too small.
        for (const bool grow : {false, true}) {
            if (_atlas.IsFull()) {
                _atlas.Reset(grow);
                for (const auto& canvas : Canvases) {
                    canvas->_surface->Invalidate();
                }
                UpdateSurfaces(atlas);
            }
        }
    }

    std::vector<Handle<Canvas>> FrontToBack() const {
        std::vector<Handle<Canvas>> frontFirst(Canvases.rbegin(), Canvases.rend());
        std::ranges::stable_sort(frontFirst, std::greater(), [](const Handle<Canvas>& canvas) {
            const Camera* camera = canvas->_surface->List.InFrontOf.Get();
            return std::tuple(camera == nullptr, camera ? camera->Depth : 0, canvas->SortOrder);
        });
        return frontFirst;
    }

    std::vector<Handle<SceneObject>> Raycast(Vec2 point) const {
        std::vector<Handle<SceneObject>> found;
        for (const auto& canvas : FrontToBack()) {
            if (canvas->ReceivesPointer) {
                canvas->_surface->Raycast(point, found);
            }
        }
        return found;
    }

    Handle<SceneObject> Top(Vec2 point) const {
        const auto found = Raycast(point);
        return found.empty() ? nullptr : found.front();
    }

    /// A press is taken by the screen that was in front where it went down, and by no other. The input of a frame came
    /// in while the picture before the last one was still up, so where a screen has just gone or come there, nothing
    /// takes the press: it was meant for what the player saw, and that may have been nothing at all.
    Handle<SceneObject> TopForPress(Vec2 point) const {
        const auto topOf = [&](bool shownBefore) -> std::optional<CanvasSurface::Hit> {
            for (const auto& canvas : FrontToBack()) {
                if (canvas->ReceivesPointer) {
                    if (auto hit = canvas->_surface->Top(point, shownBefore)) {
                        return hit;
                    }
                }
            }
            return std::nullopt;
        };
        const auto now = topOf(false);
        const auto seen = topOf(true);
        if (!seen || !now || seen->Screen.Get() != now->Screen.Get()) {
            return nullptr;
        }
        return now->Object;
    }

private:
    void UpdateSurfaces(CanvasAtlas* atlas) {
        // A copy, because a sprite that is painted on demand may do anything.
        for (const auto& canvas : std::vector(Canvases)) {
            canvas->_surface->Update(*canvas, atlas);
        }
    }

    void FitToScreen() {
        for (const auto& canvas : Canvases) {
            CanvasSurface::FitToScreen(*canvas);
        }
    }

    void DeliverInput() {
        FitToScreen();
        _router.Route();
        if (const auto field = InputField::Focused()) {
            field->TakeKeystrokes();
        }
    }

    CanvasAtlas _atlas;
    PointerRouter _router;
};

Canvas::Canvas() : _surface(std::make_unique<CanvasSurface>()) {}

Canvas::~Canvas() = default;

void Canvas::OnEnable() {
    EngineService<CanvasSystem>().Canvases.emplace_back(this);
    CanvasSurface::FitToScreen(*this);
    _surface->Invalidate();
    _surface->List.Clear();
    _surface->List.SetVisible(true);
}

void Canvas::OnDisable() {
    std::erase(EngineService<CanvasSystem>().Canvases, this);
    _surface->List.SetVisible(false);
}

int Canvas::DrawCalls() const {
    return static_cast<int>(_surface->List.Batches().size());
}

std::vector<Handle<Canvas>> Canvas::FrontToBack() {
    return EngineService<CanvasSystem>().FrontToBack();
}

void Canvas::UpdateAll() {
    EngineService<CanvasSystem>().Update();
}

void Canvas::SetUpdatedEachFrame(bool updated) {
    EngineService<CanvasSystem>().UpdatedEachFrame = updated;
}

std::vector<Handle<SceneObject>> Canvas::RaycastAll(Vec2 screenPoint) {
    UpdateAll();
    return EngineService<CanvasSystem>().Raycast(screenPoint);
}

Handle<SceneObject> Canvas::Raycast(Vec2 screenPoint) {
    UpdateAll();
    return EngineService<CanvasSystem>().Top(screenPoint);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return 1;
    }
    const Vec2 ratio = screenSize / ReferenceResolution;
    if (MatchMode == ScreenMatchMode::Expand) {
        return std::min(ratio.x, ratio.y);
    }
    return std::pow(ratio.x, 1 - MatchWidthOrHeight) * std::pow(ratio.y, MatchWidthOrHeight);
}

} // namespace kovar
