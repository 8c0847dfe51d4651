#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_atlas.h"
#include "engine/canvas/canvas_surface.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/pointer_router.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {

namespace {

/// How long a place where a screen went away by itself takes no press.
constexpr float GoneScreenHoldSeconds = 0.3f;

/// Whether the player pressed or let go of anything in this frame.
bool PlayerActs() {
    if (Input::AnyKeyWentDown()) {
        return true;
    }
    for (const KeyCode button : {KeyCode::MouseLeft, KeyCode::MouseRight, KeyCode::MouseMiddle}) {
        if (Input::WentUp(button)) {
            return true;
        }
    }
    return std::ranges::any_of(Input::Touches(), [](const Touch& touch) {
        return touch.Phase != TouchPhase::Moved && touch.Phase != TouchPhase::Stationary;
    });
}

} // namespace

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
    /// takes the press: it was meant for what the player saw, and that may have been nothing at all. Where a screen
    /// went away by itself, not at a press or a key of the player's, that holds for a moment longer: the player, who
    /// was reaching for it, cannot stop his hand so soon.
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
        if (!seen || !now || seen->Screen.Get() != now->Screen.Get() || HoldsBack(point, now->Screen.Get())) {
            return nullptr;
        }
        return now->Object;
    }

    /// Whether a press at a point, which `takerNow` would take, goes nowhere since a screen went away there by itself
    /// a moment ago.
    bool HoldsBack(Vec2 point, const SceneObject* takerNow) const {
        return std::ranges::any_of(Canvases, [&](const Handle<Canvas>& canvas) {
            return canvas->ReceivesPointer && canvas->_surface->HoldsBack(point, takerNow);
        });
    }

    bool HoldsBack(Vec2 point) const {
        const auto now = TopHit(point);
        return HoldsBack(point, now ? now->Screen.Get() : nullptr);
    }

private:
    std::optional<CanvasSurface::Hit> TopHit(Vec2 point) const {
        for (const auto& canvas : FrontToBack()) {
            if (canvas->ReceivesPointer) {
                if (auto hit = canvas->_surface->Top(point, false)) {
                    return hit;
                }
            }
        }
        return std::nullopt;
    }

    void UpdateSurfaces(CanvasAtlas* atlas) {
        // What the player's own press or key does may show in the frame after; what changes later came by itself.
        const bool byThePlayer = _actedFrame >= Time::FrameCount() - 1;
        const float holdGoneUntil = byThePlayer ? 0 : Time::Unscaled() + GoneScreenHoldSeconds;
        // A copy, because a sprite that is painted on demand may do anything.
        for (const auto& canvas : std::vector(Canvases)) {
            canvas->_surface->Update(*canvas, atlas, holdGoneUntil);
        }
    }

    void FitToScreen() {
        for (const auto& canvas : Canvases) {
            CanvasSurface::FitToScreen(*canvas);
        }
    }

    void DeliverInput() {
        if (PlayerActs()) {
            _actedFrame = Time::FrameCount();
        }
        FitToScreen();
        _router.Route();
        if (const auto field = InputField::Focused()) {
            field->TakeKeystrokes();
        }
    }

    CanvasAtlas _atlas;
    PointerRouter _router;
    /// The last frame in which the player pressed or let go of anything.
    std::int64_t _actedFrame = -2;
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

bool Canvas::HoldsBackPress(Vec2 screenPoint) {
    return EngineService<CanvasSystem>().HoldsBack(screenPoint);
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
