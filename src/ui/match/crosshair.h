#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/signals.h"

#include <optional>
#include <string>
#include <vector>

namespace kovar {

class CameraStack;
class ImageView;
class RectTransform;
class SignalBus;

/// Widths, in canvas units, by stance, and how shots spread the crosshair.
struct CrosshairPreset {
    std::string Id;
    float CrouchWidth = 0;
    float StandWidth = 0;
    float WalkWidth = 0;
    float RunWidth = 0;
    /// Seconds.
    float SmoothTime = 0;
    float MaxDispersion = 160;
    float DispersionIncreasingPerShoot = 20;
    float DispersionDecreasingPerSecond = 80;
};

struct CrosshairColorPreset {
    CrosshairTargetMode Mode = CrosshairTargetMode::NoTarget;
    kovar::Color Color;
};

/// The crosshair: as wide as the stance and the recent shots make it, coloured by what the aim points at, with a
/// blocked mark for an obstacle or an ally, following the aim point on the screen (smoothed vertically), and with a
/// marker at the raw aim while a target is captured. It hears all of it on the signal bus.
class Crosshair final : public Component, public Injectable {
public:
    std::vector<CrosshairPreset> _presets;
    Handle<RectTransform> _crosshairRectTransform;
    Handle<SceneObject> _crosshairUIsGroup;
    std::vector<Handle<ImageView>> _images;
    Handle<RectTransform> _screenCenterIndicator;
    float _crosshairScreenPositionVerticalOffset = -67;
    /// By the target mode's number.
    std::vector<CrosshairColorPreset> _colorPresets;
    Handle<ImageView> _centerDot;
    Handle<ImageView> _blocked;
    std::vector<CrosshairTargetMode> _blockedModes{CrosshairTargetMode::Obstacle, CrosshairTargetMode::Ally};

    float Dispersion = 0;
    /// What the two development commands apply.
    CharacterMode _debugCharacterMode = CharacterMode::STAND;
    CrosshairTargetMode _debugCrosshairTargetMode = CrosshairTargetMode::NoTarget;

    void SetTargetMode(CrosshairTargetMode mode);
    void SetCharacterMode(CharacterMode mode);
    void Shoot();
    void SetToWorldPosition(Vec3 worldPos, Vec3 rawPlayerAimPosition);
    void SetVisibility(bool visible);
    void SetColor(Color color);
    void SetCrosshairPreset(const std::string& presetId);
    float CurrentWidth() const { return _currentWidht; }
    void DebugTargetMode() { SetTargetMode(_debugCrosshairTargetMode); }
    void DebugCharacterMode() { SetCharacterMode(_debugCharacterMode); }

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    Dependency<SignalBus> _signalBus{this};
    Dependency<CameraStack> _cameraStack{this};
    std::optional<CrosshairPreset> _currentPreset;
    Vec2 _viewportSize;
    float _targetWidth = 0;
    float _widthVelocity = 0;
    float _currentWidht = 0;
    float verticalPos = 0;
};

} // namespace kovar
