/*
 * Moves a row of models past a camera and spins them. Drags set _speedX, and Update turns that
 * speed into _angleY, brakes it and applies the rotation. Stepping and zooming instead start
 * tweens and reset the speed. _state ties these together: a drag is announced and a zoom begins
 * only from Idle, and the zoom's tweens set Idle again when they complete.
 */
#include "ui/framework/tools/object_preview.h"

#include "engine/animation/ease.h"
#include "engine/animation/transform_tweens.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

float SignOf(float value) {
    return value < 0 ? -1.f : 1.f;
}

} // namespace

void ObjectPreview::Start() {
    _sensX = _sensivityX;
    _sensY = _sensivityY;
    if (_FitCameraToWidth && _camera && _camera->PixelHeight() > 0) {
        const float aspect = static_cast<float>(_camera->PixelWidth()) / static_cast<float>(_camera->PixelHeight());
        // Widens the view on narrow screens: at 16:9 the factor is 1, while at 4:3 it is 1.778 /
        // 1.333 = 1.333, so 60 degrees become 80.
        _camera->FieldOfView *= 1.7777778f / aspect;
    }
    if (_currIndex >= 0 && _currIndex < static_cast<int>(models.size())) {
        _currModel = models[_currIndex];
    }
}

void ObjectPreview::OnDestroy() {
    _tweener.Kill();
    _tweener = {};
}

int ObjectPreview::IndexOf(const SceneObject& model) const {
    const auto found =
        std::ranges::find_if(models, [&](const Handle<SceneObject>& listed) { return listed.Get() == &model; });
    return found == models.end() ? -1 : static_cast<int>(found - models.begin());
}

// Succeeds once. Until then each AddModel tries again, so _currModel gets filled even if the list
// was empty at Start.
void ObjectPreview::TakeCurrent() {
    if (!models.empty() && !_inited && _currIndex >= 0 && _currIndex < static_cast<int>(models.size())) {
        _currModel = models[_currIndex];
        _inited = true;
    }
}

void ObjectPreview::AddModel(SceneObject& model) {
    // Adding a listed model again moves it to the end instead of listing it twice. The position
    // below follows from the new size: with cells of 2, the third model lands at x = 4.
    if (const int at = IndexOf(model); at >= 0) {
        models.erase(models.begin() + at);
    }
    models.emplace_back(&model);
    TakeCurrent();
    if (!_freezePosition) {
        model.SetLocalPosition({_cellSizeX * static_cast<float>(models.size() - 1), 0, 0});
    }
}

void ObjectPreview::OnBeginDrag(const PointerEvent& /*event*/) {
    if (_state != State::Idle) {
        return;
    }
    _state = State::Rotating;
    OnStartRotation.RaiseGuarded();
}

void ObjectPreview::OnDrag(const PointerEvent& event) {
    const float frame = Time::UnscaledDelta();
    if (event.Delta.x != 0 && frame > 0) {
        // Dividing by the frame time gives a speed that Update multiplies by it again. A drag of
        // 10 at sensitivity 0.2 in a 0.02 s frame gives -100 degrees a second, thus -2 degrees a
        // frame.
        _speedX = -(_sensX * event.Delta.x) / frame;
    }
    _angleX = std::clamp(_angleX + _sensY * event.Delta.y, _minDeltaAngleY, _maxDeltaAngleY);
    ApplyRotation();
}

// The speed is kept, so the model coasts on; only the base braking drops from the held to the free
// value.
void ObjectPreview::OnEndDrag(const PointerEvent& /*event*/) {
    _state = State::Idle;
    OnEndRotation.RaiseGuarded();
}

void ObjectPreview::OnPointerClick(const PointerEvent& event) {
    if (!event.IsDragging && event.Position == event.PressPosition && _state != State::Rotating) {
        OnObjectZoomed.RaiseGuarded();
    }
}

void ObjectPreview::Update() {
    if (_speedX == 0 || !_currModel) {
        return;
    }
    const float t = Time::UnscaledDelta();
    _angleY += _speedX * t;
    ApplyRotation();
    const float base = _state == State::Rotating ? _holdDecceleration : _freeDecceleration;
    const float byspeed = std::abs(_speedX) * _decelerationSpeedMultipler;
    // Braking grows with the square of the speed. At 500 degrees a second, released, it is 90 +
    // (500 * 0.06)^2 = 990, which takes off 19.8 in a 0.02 s frame.
    const float braking = std::min(base + byspeed * byspeed, _maxAcceleration);
    const float sign = SignOf(_speedX);
    _accelerateX = -sign * braking;
    _speedX -= sign * braking * t;
    _speedX = SignOf(_speedX) * std::min(std::abs(_speedX), _maxSpeed);
    // The braking has carried the speed through zero.
    if (SignOf(_speedX) == SignOf(_accelerateX)) {
        _speedX = 0;
    }
}

void ObjectPreview::ApplyRotation() {
    if (!_currModel) {
        return;
    }
    const Quat spin = AngleAxis(_angleY, Axis::Up);
    for (const Handle<SceneObject>& model : models) {
        if (model) {
            // The reset leaves the model with its parent's rotation, and the spin is then put on
            // top about the up axis. _angleY is a total, so without the reset each call would add
            // it again.
            model->SetLocalRotation(Quat());
            model->SetRotation(spin * model->Rotation());
        }
    }
}

void ObjectPreview::Reparent(SceneObject& model, bool toCloseView) {
    SceneObject* anchor = toCloseView ? _closeViewModelRoot.Get() : _modelsRoot.Get();
    // Back in the row, a model's place follows from its index: with cells of 2, index 3 returns to
    // x = 6. The close-up anchor takes it at its own origin.
    const Vec3 target = toCloseView ? Vec3(0) : Vec3(_cellSizeX * static_cast<float>(IndexOf(model)), 0, 0);
    _isZoomed = toCloseView;
    model.SetParent(anchor);
    const Ease ease = Ease::InOutQuart;
    TweenLocalPosition(model, target, _moveTime).SetEase(ease).SetUnscaled().OnComplete([this] {
        _state = State::Idle;
    });
    _tweener = TweenLocalAngles(model, Vec3(0), _moveTime).SetEase(ease).SetUnscaled().OnComplete([this] {
        _state = State::Idle;
    });
}

void ObjectPreview::ToggleZoom() {
    if (_state != State::Idle || !_currModel || !_closeViewModelRoot) {
        return;
    }
    // The current parent decides the direction: a model under _modelsRoot goes to the close-up,
    // any other goes back.
    Reparent(*_currModel, _currModel->Parent() == _modelsRoot.Get());
    _speedX = 0;
    _state = State::Zooming;
    _angleX = 0;
    _angleY = 0;
}

// Expects a valid index, which the callers check. Going from 0 to 1 with cells of 2, the new model
// slides from x = 2 to 0 and the old one from 0 to -2; going back mirrors both.
void ObjectPreview::Step(int index) {
    _prevIndex = _currIndex;
    _currIndex = index;
    if (_currModel && _closeViewModelRoot && _currModel->Parent() == _closeViewModelRoot.Get()) {
        Reparent(*_currModel, false);
    }
    _currModel = models[_currIndex];
    const Handle<SceneObject> old = models[_prevIndex];
    // Keeps the old model's spin from carrying over to the new one.
    _speedX = 0;
    const float d = _prevIndex < _currIndex ? _cellSizeX : -_cellSizeX;
    if (_currModel) {
        _currModel->SetLocalPosition({d, 0, 0});
        TweenLocalPosition(*_currModel, {0, 0, 0}, _moveTime).SetEase(Ease::InOutCubic);
    }
    if (old) {
        old->SetLocalPosition({0, 0, 0});
        TweenLocalPosition(*old, {-d, 0, 0}, _moveTime).SetEase(Ease::InOutCubic);
    }
}

void ObjectPreview::ShowNext() {
    if (_currIndex + 1 < static_cast<int>(models.size())) {
        Step(_currIndex + 1);
    }
}

void ObjectPreview::ShowPrev() {
    if (_currIndex > 0 && _currIndex - 1 < static_cast<int>(models.size())) {
        Step(_currIndex - 1);
    }
}

void ObjectPreview::ShowIndex(int index) {
    if (index != _currIndex && index >= 0 && index < static_cast<int>(models.size())) {
        Step(index);
    }
}

} // namespace kovar
