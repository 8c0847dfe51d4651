#pragma once

#include "engine/animation/tween.h"
#include "engine/canvas/pointer.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class Camera;

/// A carousel of models in front of one camera: the current one spins with horizontal drags (with inertia and
/// braking), stepping slides the next model in from one side and the old one out to the other, and a close-up moves
/// the current model to a second anchor. It draws nothing; it moves and turns transforms. Put it on a UI element over
/// the view, so that it receives the drags and clicks there. Angles are in degrees, speeds in degrees a second.
class ObjectPreview final : public Component, public IDragHandler, public IPointerClickHandler {
public:
    enum class State { Idle, Rotating, Zooming };

    /// A drag began while idle.
    Event<> OnStartRotation;
    Event<> OnEndRotation;
    /// A click that was no drag; the owner decides whether to ToggleZoom.
    Event<> OnObjectZoomed;

    Handle<Camera> _camera;
    float _sensivityX = 0.2f;
    float _sensivityY = 0.1f;
    float _minDeltaAngleY = -15;
    float _maxDeltaAngleY = 25;
    float _freeDecceleration = 90;
    float _holdDecceleration = 500;
    float _decelerationSpeedMultipler = 0.06f;
    float _maxAcceleration = 360000;
    float _maxSpeed = 1080;
    /// Seconds of every slide, zoom and return.
    float _moveTime = 0.8f;
    float _cellSizeX = 2;
    bool _FitCameraToWidth = false;
    Handle<SceneObject> _modelsRoot;
    /// Without it there is no close-up.
    Handle<SceneObject> _closeViewModelRoot;
    std::vector<Handle<SceneObject>> models;
    bool _freezePosition = false;

    const Handle<Camera>& GetCamera() const { return _camera; }
    void SetCamera(const Handle<Camera>& camera) { _camera = camera; }
    bool IsZoomed() const { return _isZoomed; }
    State CurrentState() const { return _state; }
    float SpeedX() const { return _speedX; }
    float AngleY() const { return _angleY; }
    int CurrentIndex() const { return _currIndex; }
    const Handle<SceneObject>& CurrentModel() const { return _currModel; }

    void AddModel(SceneObject& model);
    void ShowNext();
    void ShowPrev();
    void ShowIndex(int index);
    void ToggleZoom();

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void TakeCurrent();
    void ApplyRotation();
    void Step(int index);
    void Reparent(SceneObject& model, bool toCloseView);
    int IndexOf(const SceneObject& model) const;

    bool _inited = false;
    Handle<SceneObject> _currModel;
    int _currIndex = 0;
    int _prevIndex = 0;
    Tween _tweener;
    float _speedX = 0;
    float _accelerateX = 0;
    float _angleX = 0;
    float _angleY = 0;
    float _sensX = 0;
    float _sensY = 0;
    State _state = State::Idle;
    bool _isZoomed = false;
};

} // namespace kovar
