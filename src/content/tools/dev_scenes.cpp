#include "content/tools/dev_scenes.h"

#include "content/models/weapon_models.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "ui/tools/transparency_capture.h"
#include "ui/tools/weapon_gallery.h"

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
    turn.minEuler = {-60, 0, -45};
    turn.maxEuler = {60, 180, 45};
    pivot.SetRotation(Euler(turn.defaultEuler));
    SceneObject& group = pivot.AddChild("Weapons");
    for (const std::string& id : WeaponModelIds()) {
        if (!id.starts_with('_')) {
            Instantiate(Resources::FindTemplate(WeaponModelPath(id)), &group).SetName(id);
        }
    }

    SceneObject& tools = scene.Add("Gallery");
    auto& browser = tools.Add<WeaponGalleryBrowser>();
    browser.groupTransform = group;
    auto& cameraController = rig.Add<WeaponGalleryCameraController>();
    cameraController.mainCamera = camera;
    cameraController.defaultFOV = 40;
    auto& capture = tools.Add<WeaponGalleryCaptureController>();
    capture.pivotController = turn;
    capture.cameraController = cameraController;
    capture.browser = browser;
    capture.sideLight = sideLight;
}

} // namespace

void RegisterDevScenes() {
    Scenes::Register("weapon_gallery", BuildWeaponGallery);
}

} // namespace kovar
