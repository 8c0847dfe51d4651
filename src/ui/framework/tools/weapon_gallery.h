#pragma once

#include "engine/input/key_code.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovar {

class Button;
class Camera;
class Definitions;
class Dropdown;
class InputField;
class Label;
class Light;
class Slider;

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
///
/// BuildPanel makes the controls under a canvas and wires them here; a scene may as well give its own. The panel
/// hides while a picture is taken, and saving every item locks the navigation until it is done. A picture that
/// cannot be written is logged, and the panel and the controls come back all the same.
class WeaponGalleryCaptureController final : public Component {
public:
    Handle<WeaponGalleryPivotController> pivotController;
    Handle<WeaponGalleryCameraController> cameraController;
    Handle<WeaponGalleryBrowser> browser;
    /// The panel. Keep the controller off it: hiding the panel would end the capture.
    Handle<SceneObject> UIObject;
    Handle<Button> buttonSave;
    Handle<Button> buttonSaveList;
    Handle<InputField> inputPath;
    Handle<InputField> inputFile;
    Handle<Button> buttonResetRotation;
    Handle<Button> buttonResetZoom;
    Handle<Label> labelZRotation;
    Handle<Slider> sliderZRotation;
    Handle<Label> labelFOV;
    Handle<Slider> sliderFOV;
    Handle<Button> buttonSelectNext;
    Handle<Button> buttonSelectPrev;
    Handle<Dropdown> dropdownList;
    Handle<Light> sideLight;
    float minIntensity = 0;
    float maxIntensity = 5;
    Handle<Label> labelSideLight;
    Handle<Slider> sliderSideLight;
    /// Follows the item shown, and what is typed into `inputFile`.
    std::string file = "test";
    /// The pictures folder unless the scene or `inputPath` says otherwise.
    std::filesystem::path path;

    /// The panel at the upper left of `canvas`, its controls named after the fields that they fill.
    void BuildPanel(SceneObject& canvas);

    bool ControlsLocked() const { return _locked; }
    RoutineHandle Save();
    RoutineHandle SaveAll();
    void SelectNext();
    void SelectPrevious();

private:
    void Start() override;
    void Shown(const Handle<SceneObject>& item);
    void SetPanelShown(bool shown);
    void SetLocked(bool locked);
    void ShowFOV(float value);
    void ShowZRotation(float value);
    void ShowSideLight(float value);
    Routine Capture();
    Routine CaptureAll();

    bool _locked = false;
};

/// Lays out one object per weapon item of the definitions under `container`: the item's own model where there is one,
/// else the source template of its sub-class. Renderers of the copy that use the placeholder material `defMat` get
/// one picked at random from `defMats` for a default item, else from `mats`.
class WeaponTemplateGenerator final : public Component, public Injectable {
public:
    Handle<SceneObject> container;
    std::string sourcePistol;
    std::string sourceSmg;
    std::string sourceRifle;
    std::string sourceHeavy;
    MaterialPtr defMat;
    std::vector<MaterialPtr> defMats;
    std::vector<MaterialPtr> mats;

    /// Over the container's definitions; does nothing without them. Returns how many objects were made.
    int Generate();
    /// An item with neither a model nor a source, of any other sub-class for one, is skipped; so is the placeholder
    /// where its list of materials is empty.
    int Generate(const Definitions& definitions);

private:
    void Start() override { BuildUp(); }

    Dependency<Definitions> _defs{this};
};

} // namespace kovar
