#pragma once

#include "engine/canvas/immediate_panel.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovar {

class Camera;
class Light;
class Definitions;

/// Shows the children of a group one at a time.
class WeaponGalleryBrowser final : public Component {
public:
    Handle<SceneObject> groupTransform;
    std::vector<Handle<SceneObject>> items;
    int lastIndex = -1;

    /// Each returns the item now shown; null when the group is empty or the index is outside it.
    Handle<SceneObject> Select(int index);
    /// Wrap round at either end.
    Handle<SceneObject> SelectNext();
    Handle<SceneObject> SelectPrevious();
    std::vector<std::string> GetList() const;

private:
    void Wake() override;
};

/// Moves the gallery camera with keys and dollies it with the wheel, within bounds of its local position.
class WeaponGalleryCameraController final : public Component {
public:
    Handle<Camera> mainCamera;
    Vec3 maxPosition{2, 2, 2};
    Vec3 minPosition{-2, -2, -6};
    float defaultFOV = 60;
    float minFOV = 30;
    float maxFOV = 120;
    KeyCode navigationUp = KeyCode::W;
    KeyCode navigationDown = KeyCode::S;
    KeyCode navigationRight = KeyCode::D;
    KeyCode navigationLeft = KeyCode::A;
    KeyCode navigationReset = KeyCode::R;
    /// Metres a wheel step.
    float sensitivity = 0.5f;
    /// Metres a frame while a key is held.
    float speed = 0.5f;

    void SetFOV(float value);
    void ResetZoom();
    void ResetPosition();

private:
    void Wake() override;
    void Update() override;
};

struct AxisRestriction {
    bool x = false;
    bool y = false;
    bool z = false;
};

enum class MouseButtons { Left, Right, Wheel };

/// Turns the pivot that carries the weapons with the mouse, within limits; pinned axes keep the rest orientation.
class WeaponGalleryPivotController final : public Component {
public:
    /// Degrees.
    Vec3 defaultEuler;
    Vec3 minEuler{-180, -180, -180};
    Vec3 maxEuler{180, 180, 180};
    AxisRestriction restrictions;
    float sensitivity = 0.5f;
    MouseButtons controllButton = MouseButtons::Left;
    float Z = 0;
    bool isCapturing = false;

    void SetZ(float z);
    void ResetRotation();
    /// Turns by a mouse movement, then applies the limits.
    void Turn(Vec2 mouse);

private:
    void Wake() override;
    void Update() override;
};

/// The gallery's panel, and saving the view as cut-out PNGs: one item, or every item in turn under its own name.
class WeaponGalleryCaptureController final : public Component {
public:
    Handle<WeaponGalleryPivotController> pivotController;
    Handle<WeaponGalleryCameraController> cameraController;
    Handle<WeaponGalleryBrowser> browser;
    Handle<Light> sideLight;
    float minIntensity = 0;
    float maxIntensity = 5;
    std::string file = "test";
    std::filesystem::path path;

    bool PanelShown() const { return _panelShown; }
    bool ControlsLocked() const { return _locked; }
    RoutineHandle Save();
    RoutineHandle SaveAll();
    void SelectNext();
    void SelectPrevious();

private:
    void Start() override;
    void Update() override;
    void Shown(const Handle<SceneObject>& item);
    Routine Capture();
    Routine CaptureAll();

    ImmediatePanel _panel;
    bool _panelShown = true;
    bool _locked = false;
};

/// Lays out one object per weapon item of the definitions under `container`, from the source template of its
/// sub-class, with random materials in place of the placeholder.
class WeaponTemplateGenerator final : public Component {
public:
    Handle<SceneObject> container;
    std::string sourcePistol;
    std::string sourceSmg;
    std::string sourceRifle;
    std::string sourceHeavy;

    /// Items of any other sub-class are skipped. Returns how many were made.
    int Generate(const Definitions& definitions);
};

} // namespace kovar
