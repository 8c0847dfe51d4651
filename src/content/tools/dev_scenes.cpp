/*
 * Builds three scenes in code and registers them by name, then calls three further registrations,
 * so that one call covers the whole set. A builder creates the lights, the camera and the weapon
 * models, then links the components through handles. The two panel components come last in their
 * scenes: on every update they read the state of the orbit camera or the object preview through
 * such a handle, draw their buttons and turn a press into a call. They draw nothing while that
 * handle is empty.
 */
#include "content/tools/dev_scenes.h"

#include "content/models/weapon_models.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/immediate_panel.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "ui/framework/tools/object_preview.h"
#include "ui/framework/tools/orbit_camera.h"
#include "ui/framework/tools/transparency_capture.h"
#include "ui/framework/tools/weapon_gallery.h"

#include <algorithm>

namespace kovar {
namespace {

/// Every weapon model on a pivot, side on to a camera that can be moved, with a panel that saves cut-outs.
void BuildWeaponGallery(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    scene.Add("Screenshots").Add<ScreenshotTool>();

    SceneObject& sun = scene.Add("Sun");
    sun.SetRotation(Euler(40, 30, 0));
    sun.Add<Light>().Intensity = 1.1f;
    SceneObject& side = scene.Add("SideLight");
    side.SetRotation(Euler(10, -120, 0));
    auto& sideLight = side.Add<Light>();
    sideLight.Intensity = 0.6f;
    // The second light brightens the side that the sun leaves dark, without shadows of its own.
    sideLight.CastsShadows = false;

    SceneObject& rig = scene.Add("CameraRig");
    rig.SetPosition({0.15f, 0.05f, -1.4f});
    SceneObject& eye = rig.AddChild("Camera");
    eye.SetTag(std::string(Camera::MainTag));
    auto& camera = eye.Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = Color{0.18f, 0.2f, 0.24f, 1};
    camera.NearClip = 0.05f;
    camera.FarClip = 50;

    SceneObject& pivot = scene.Add("Pivot");
    auto& turn = pivot.Add<WeaponGalleryPivotController>();
    // Muzzle to the right, seen from the left side.
    turn.defaultEuler = {0, 90, 0};
    // The limits lie evenly around the default: 90 degrees either way about y, 60 about x and 45
    // about z. A changed default has to stay inside them.
    turn.minEuler = {-60, 0, -45};
    turn.maxEuler = {60, 180, 45};
    // Turns the pivot at once, so that its first pose agrees with the controller's default.
    pivot.SetRotation(Euler(turn.defaultEuler));
    SceneObject& group = pivot.AddChild("Weapons");
    for (const std::string& id : WeaponModelIds()) {
        // Ids with a leading underscore are left out, here and in the other two scenes.
        if (!id.starts_with('_')) {
            Instantiate(Resources::FindTemplate(WeaponModelPath(id)), &group).SetName(id);
        }
    }

    SceneObject& tools = scene.Add("Gallery");
    auto& browser = tools.Add<WeaponGalleryBrowser>();
    // The browser gets the inner group, whose children are the weapons, while the capture tool
    // gets the controller of the pivot around it.
    browser.groupTransform = group;
    auto& cameraController = rig.Add<WeaponGalleryCameraController>();
    cameraController.mainCamera = camera;
    cameraController.defaultFOV = 40;
    auto& capture = tools.Add<WeaponGalleryCaptureController>();
    capture.pivotController = turn;
    capture.cameraController = cameraController;
    capture.browser = browser;
    capture.sideLight = sideLight;
    SceneObject& canvas = scene.Add("GalleryCanvas");
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    // Comes last, once the four handles above are set and the canvas has its components, so that
    // the panel is built with everything in place.
    capture.BuildPanel(canvas);
}

/// The buttons that a presentation scene would give its orbit camera.
class OrbitCameraPanel final : public Component {
public:
    Handle<vekCameraRotate> orbit;
    Handle<SceneObject> focus;

private:
    void Update() override {
        if (!orbit) {
            return;
        }
        _panel.Begin({10, 10}, {220, 300});
        // Photo mode wins when both flags are set, so a camera that also drifts still reads "Photo
        // mode".
        _panel.Text(orbit->isPhotoMode ? "Photo mode" : orbit->isFloatAround ? "Drifting" : "Focused");
        if (_panel.Button("Focus on the muzzle")) {
            // Focus and field of view are set separately. The builder gives this mode a field of
            // view of 35, and the decal view further down 30.
            orbit->SetFocus(focus);
            orbit->SetFOVMode(vekCameraRotate::FOV_MODE::VISUAL_PART);
        }
        if (_panel.Button("Float")) {
            orbit->SetFloat(true);
        }
        // The caption names what a press will do, while the text at the top names the present
        // state.
        if (_panel.Button(orbit->isPhotoMode ? "Photo mode off" : "Photo mode on")) {
            orbit->SetPhotoMode(!orbit->isPhotoMode);
        }
        if (_panel.Button("Decal view")) {
            orbit->SetFOVMode(vekCameraRotate::FOV_MODE::DECAL);
        }
        if (_panel.Button("Light on")) {
            orbit->ToggleLight(true);
        }
        if (_panel.Button("Light off")) {
            orbit->ToggleLight(false);
        }
    }

    ImmediatePanel _panel;
};

/// A weapon on a plinth, circled by the orbit camera; drag to turn round it, F1 for the menu.
void BuildOrbitCamera(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    scene.Add("Build").Add<BuildManager>();
    SceneObject& sun = scene.Add("Sun");
    sun.SetRotation(Euler(45, 30, 0));
    sun.Add<Light>();

    SceneObject& stand = scene.Add("Stand");
    const std::vector<std::string>& ids = WeaponModelIds();
    // Takes the first id that may be shown. If there is none, the stand stays empty and the rest
    // of the scene is still built.
    const auto model = std::ranges::find_if(ids, [](const std::string& id) { return !id.starts_with('_'); });
    if (model != ids.end()) {
        SceneObject& weapon = Instantiate(Resources::FindTemplate(WeaponModelPath(*model)), &stand);
        weapon.SetLocalPosition({0, 0, -0.3f});
        weapon.SetLocalRotation(Euler(0, 90, 0));
    }
    // An object without a model that marks the pose to look from or at. It goes to the panel
    // alone, so the builder itself gives the orbit camera no focus; that happens on the button's
    // press.
    SceneObject& focus = scene.Add("Focus");
    focus.SetPose({0.9f, 0.15f, -0.6f}, Euler(10, -60, 0));

    SceneObject& eye = scene.Add("Camera");
    eye.SetTag(std::string(Camera::MainTag));
    eye.SetPosition({0, 0.4f, -1.6f});
    auto& camera = eye.Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = Color{0.16f, 0.17f, 0.2f, 1};
    camera.NearClip = 0.05f;
    camera.FieldOfView = 50;
    // The light shares the camera's object and so moves with it. The orbit camera gets the same
    // light as its cameraLight below.
    auto& light = eye.Add<Light>();
    light.Type = LightType::Point;
    light.Range = 4;
    auto& orbit = eye.Add<vekCameraRotate>();
    // The stand is the target, not the weapon, which sits under it with its own offset and turn.
    orbit.car = stand;
    orbit.floatingSpeed = 6;
    orbit.verticalConstr = {-0.5f, 1.5f};
    orbit.decalFOV = 30;
    orbit.visualPartFov = 35;
    orbit.cameraLight = light;
    eye.Add<CameraSettings>();

    auto& panel = scene.Add("Panel").Add<OrbitCameraPanel>();
    panel.orbit = orbit;
    panel.focus = focus;
}

/// Previous, next and close-up for the object preview; a click on the model also toggles the close-up.
class ObjectPreviewPanel final : public Component {
public:
    Handle<ObjectPreview> preview;

private:
    void Start() override {
        // Checked once, at the start: a preview assigned later would have working buttons but no
        // zoom on a click. The builder therefore assigns it straight after adding the panel. The
        // click and the button both end in ToggleZoom, so they share one state.
        if (preview) {
            preview->OnObjectZoomed.Subscribe(this, [this] { preview->ToggleZoom(); });
        }
    }
    void Update() override {
        if (!preview) {
            return;
        }
        _panel.Begin({10, 10}, {160, 200});
        // The index counts from zero: the first of eight models reads "1 / 8".
        _panel.Text(fmt::format("{} / {}", preview->CurrentIndex() + 1, preview->models.size()));
        if (_panel.Button("Previous")) {
            preview->ShowPrev();
        }
        if (_panel.Button("Next")) {
            preview->ShowNext();
        }
        if (_panel.Button(preview->IsZoomed() ? "Back" : "Close-up")) {
            preview->ToggleZoom();
        }
    }

    ImmediatePanel _panel;
};

/// A row of weapons to spin with drags, step through, and bring close.
void BuildObjectPreview(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    SceneObject& sun = scene.Add("Sun");
    sun.SetRotation(Euler(40, 30, 0));
    sun.Add<Light>();

    SceneObject& eye = scene.Add("Camera");
    eye.SetTag(std::string(Camera::MainTag));
    eye.SetPose({0, 0.6f, -2.2f}, Euler(12, 0, 0));
    auto& camera = eye.Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = Color{0.2f, 0.21f, 0.25f, 1};
    camera.NearClip = 0.05f;
    camera.FieldOfView = 45;
    // A child of the camera, 0.9 along its local z axis, so the close-up place keeps its distance
    // wherever the camera goes.
    SceneObject& close = eye.AddChild("CloseView");
    close.SetLocalPosition({0, 0, 0.9f});

    SceneObject& row = scene.Add("Models");
    SceneObject& canvas = scene.Add("PreviewCanvas");
    canvas.Add<Canvas>();
    SceneObject& area = canvas.AddChild("DragArea");
    // The hit area stretches over its parent, the canvas, and shares its object with the preview,
    // so that drags can start anywhere in the view.
    area.Add<HitArea>().Transform().Stretch();
    auto& preview = area.Add<ObjectPreview>();
    preview._camera = camera;
    preview._modelsRoot = row;
    preview._closeViewModelRoot = close;
    preview._FitCameraToWidth = true;
    int shown = 0;
    for (const std::string& id : WeaponModelIds()) {
        // At most eight models, and of these the ids that end in "_standard"; later matches are
        // passed over.
        if (!id.starts_with('_') && id.ends_with("_standard") && shown < 8) {
            // The turn of 90 degrees is on the instance inside the holder. The preview is given
            // the holder, which can turn from zero without losing the side-on view.
            SceneObject& holder = row.AddChild(id);
            Instantiate(Resources::FindTemplate(WeaponModelPath(id)), &holder).SetLocalRotation(Euler(0, 90, 0));
            preview.AddModel(holder);
            ++shown;
        }
    }
    scene.Add("Panel").Add<ObjectPreviewPanel>().preview = preview;
}

} // namespace

void RegisterDevScenes() {
    Scenes::Register("object_preview", BuildObjectPreview);
    Scenes::Register("weapon_gallery", BuildWeaponGallery);
    Scenes::Register("orbit_camera", BuildOrbitCamera);
    RegisterPremiumShopExample();
    RegisterSuperSimpleExample();
    RegisterViewScenes();
}

} // namespace kovar
