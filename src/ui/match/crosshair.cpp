/*
 * Sizes, colours and places the crosshair according to signals that Start subscribes to. Signals
 * for movement and shots only change the wanted width, which is the preset's width for the
 * movement plus a dispersion that shots raise and time lowers; Update brings the drawn width
 * towards it. Colour, position and visibility are applied as soon as their signal arrives. Without
 * a preset the width is left alone, while the rest still works.
 */
#include "ui/match/crosshair.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "foundation/signals/signal_bus.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/world/align_to_world_object.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// A critically damped spring towards `target`, as a camera follows.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite for a smooth time of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        // From 10 towards 20, a result of 21 becomes 20. The velocity is dropped with it, or the
        // next frame would carry on past the target.
        result = target;
        velocity = 0;
    }
    return result;
}

void Enable(const Handle<ImageView>& image, bool enabled) {
    if (image && image->IsEnabled() != enabled) {
        image->SetEnabled(enabled);
    }
}

} // namespace

void Crosshair::Start() {
    BuildUp();
    // A copy of the first preset, or nothing if there are none; shots, movement and Update then
    // leave the width untouched.
    _currentPreset = _presets.empty() ? std::nullopt : std::optional(_presets.front());
    // Standing until the movement says otherwise, so that it keeps its size before the first report.
    if (_currentPreset) {
        _targetWidth = _currentPreset->StandWidth;
        // Starts at the wanted width, so that the crosshair does not visibly grow into it.
        _currentWidht = _targetWidth;
    }
    SetTargetMode(CrosshairTargetMode::NoTarget);
    if (_signalBus) {
        _signalBus->Subscribe<ShootSignal>(this, [this](const ShootSignal&) { Shoot(); });
        _signalBus->Subscribe<ChangeTargetModeSignal>(
            this, [this](const ChangeTargetModeSignal& s) { SetTargetMode(s.TargetMode); });
        _signalBus->Subscribe<ChangedCharacterModeSignal>(
            this, [this](const ChangedCharacterModeSignal& s) { SetCharacterMode(s.CharacterMode); });
        _signalBus->Subscribe<CrosshairPositionUpdateSignal>(this, [this](const CrosshairPositionUpdateSignal& s) {
            SetToWorldPosition(s.WorldPosition, s.RawPlayerAimPosition);
        });
        _signalBus->Subscribe<CrosshairVisibleUpdateSignal>(
            this, [this](const CrosshairVisibleUpdateSignal& s) { SetVisibility(s.Visible); });
    }
}

void Crosshair::OnDestroy() {
    if (_signalBus) {
        // The handlers capture this, so none may outlive the crosshair.
        _signalBus->UnSubscribeFromAll(this);
    }
}

void Crosshair::SetColor(Color color) {
    for (const Handle<ImageView>& image : _images) {
        if (image) {
            image->Tint = color;
        }
    }
}

void Crosshair::SetTargetMode(CrosshairTargetMode mode) {
    // The mode's value is the index into the colours; a mode beyond the list keeps the colour
    // before it.
    const auto index = static_cast<std::size_t>(mode);
    if (index < _colorPresets.size()) {
        SetColor(_colorPresets[index].Color);
    }
    // The blocked sign and the centre dot exclude each other: a mode listed in _blockedModes shows
    // the sign, any other the dot.
    const bool blocked = std::ranges::find(_blockedModes, mode) != _blockedModes.end();
    Enable(_blocked, blocked);
    Enable(_centerDot, !blocked);
    if (_screenCenterIndicator) {
        const bool captured = mode == CrosshairTargetMode::Captured;
        if (_screenCenterIndicator->Object().IsActiveSelf() != captured) {
            _screenCenterIndicator->Object().SetActive(captured);
        }
    }
}

void Crosshair::SetCharacterMode(CharacterMode mode) {
    if (!_currentPreset) {
        return;
    }
    // Sets only the goal; the change of width itself is spread over the following frames by
    // Update.
    switch (mode) {
    case CharacterMode::CROUCH: _targetWidth = _currentPreset->CrouchWidth; break;
    case CharacterMode::STAND: _targetWidth = _currentPreset->StandWidth; break;
    case CharacterMode::WALK: _targetWidth = _currentPreset->WalkWidth; break;
    case CharacterMode::RUN: _targetWidth = _currentPreset->RunWidth; break;
    }
}

void Crosshair::Shoot() {
    if (_currentPreset) {
        // With 10 per shot and a maximum of 25, three quick shots give 10, 20 and 25, less what
        // Update takes off in between.
        Dispersion = Clamp(Dispersion + _currentPreset->DispersionIncreasingPerShoot, 0, _currentPreset->MaxDispersion);
    }
}

void Crosshair::Update() {
    if (!_currentPreset) {
        return;
    }
    const CrosshairPreset& preset = *_currentPreset;
    Dispersion = Clamp(Dispersion - preset.DispersionDecreasingPerSecond * Time::Delta(), 0, preset.MaxDispersion);
    // _widthVelocity is passed by reference and carries the spring's speed from frame to frame;
    // resetting it would make the motion jerk.
    _currentWidht =
        SmoothDamp(_currentWidht, Dispersion + _targetWidth, _widthVelocity, preset.SmoothTime, Time::Delta());
    if (_crosshairRectTransform) {
        _crosshairRectTransform->SizeDelta.x = _currentWidht;
    }
}

void Crosshair::SetToWorldPosition(Vec3 worldPos, Vec3 rawPlayerAimPosition) {
    const Handle<Camera> camera = _cameraStack ? _cameraStack->TopCamera() : nullptr;
    if (!camera) {
        return;
    }
    // From the first report on it is placed from the lower left of its parent, whose origin is there.
    if (SceneObject* parent = Object().Parent()) {
        // Read again at each report, so that a resized parent is followed.
        _viewportSize = RectTransform::Of(*parent).Size();
    }
    RectTransform& rect = RectTransform::Of(Object());
    rect.AnchorMin = rect.AnchorMax = Vec2(0);
    const Vec2 aim = AlignToWorldObject::WorldToScreenPointProjected(*camera, worldPos);
    // Only the height is smoothed; sideways the crosshair follows at once. A frame of 0.025 s
    // covers a tenth of the way. The clamp matters for frames longer than 0.25 s, where the
    // unclamped lerp would shoot past the aim.
    verticalPos = LerpUnclamped(verticalPos, aim.y * _viewportSize.y, Clamp01(Time::Delta() * 4));
    Object().SetLocalPosition(Vec3(aim.x * _viewportSize.x, verticalPos, 0));
    if (_screenCenterIndicator) {
        const Vec2 raw = AlignToWorldObject::WorldToScreenPointProjected(*camera, rawPlayerAimPosition);
        // Takes its own x from the raw aim but the crosshair's smoothed height plus an offset, so
        // the two move up and down together.
        _screenCenterIndicator->Object().SetLocalPosition(
            Vec3(raw.x * _viewportSize.x, verticalPos + _crosshairScreenPositionVerticalOffset, 0));
    }
}

void Crosshair::SetVisibility(bool visible) {
    if (_crosshairUIsGroup && _crosshairUIsGroup->IsActiveSelf() != visible) {
        _crosshairUIsGroup->SetActive(visible);
    }
}

void Crosshair::SetCrosshairPreset(const std::string& presetId) {
    const auto found = std::ranges::find(_presets, presetId, &CrosshairPreset::Id);
    // An unknown id leaves no preset, and the width then stays as it is until a known one is set.
    _currentPreset = found == _presets.end() ? std::nullopt : std::optional(*found);
}

} // namespace kovar
