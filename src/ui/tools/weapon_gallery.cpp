/*
 * Runs a gallery that shows one weapon model at a time and saves pictures of it. The browser owns
 * the list of items and the index of the shown one; the camera and pivot controllers read input
 * every frame and keep their objects within set limits. The capture controller draws the panel,
 * passes its buttons on to the others, and names each picture after the item the browser returns.
 * Saving runs as routines, which hide the panel through a flag that the panel's own update checks.
 * The generator is separate: it fills a container with one named object per weapon definition.
 */
#include "ui/tools/weapon_gallery.h"

#include "engine/canvas/canvas.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "sharedlogic/definitions/definitions.h"
#include "ui/tools/transparency_capture.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

bool PointerOverPanel() {
    return static_cast<bool>(Canvas::Raycast(Input::MousePosition()));
}

/// An orientation angle as -180..180, so that 350 counts as -10.
float Signed(float degrees) {
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
    // is enough: -190 becomes 170, and 540 becomes 180. Both 180 and -180 stay as they are.
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180) {
        degrees -= 360;
    } else if (degrees < -180) {
        degrees += 360;
    }
    return degrees;
}

KeyCode ButtonKey(MouseButtons button) {
    switch (button) {
    case MouseButtons::Right: return KeyCode::MouseRight;
    case MouseButtons::Wheel: return KeyCode::MouseMiddle;
    // Left leaves the switch and takes the return below, as would a value outside the enumeration.
    case MouseButtons::Left: break;
    }
    return KeyCode::MouseLeft;
}

} // namespace

// ---- Browser

void WeaponGalleryBrowser::Wake() {
    items.clear();
    if (!groupTransform) {
        return;
    }
    for (SceneObject* child : groupTransform->Children()) {
        items.emplace_back(child);
        // Every child is hidden first, so that Select has only the first one to show. With no
        // children, Select(0) rejects the index and nothing changes.
        child->SetActive(false);
    }
    Select(0);
}

Handle<SceneObject> WeaponGalleryBrowser::Select(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return {};
    }
    // The old item is hidden before the new one is shown. Selecting the index already shown
    // therefore leaves it visible; the other order would hide it.
    if (lastIndex >= 0 && lastIndex < static_cast<int>(items.size()) && items[lastIndex]) {
        items[lastIndex]->SetActive(false);
    }
    const Handle<SceneObject>& item = items[index];
    if (item) {
        item->SetActive(true);
    }
    // The index moves even when the item's handle is null, so that SelectNext and SelectPrevious
    // can step past such an entry.
    lastIndex = index;
    return item;
}

Handle<SceneObject> WeaponGalleryBrowser::SelectNext() {
    const int count = static_cast<int>(items.size());
    return count == 0 ? Handle<SceneObject>() : Select((lastIndex + 1) % count);
}

Handle<SceneObject> WeaponGalleryBrowser::SelectPrevious() {
    const int count = static_cast<int>(items.size());
    // Adding count keeps the left side of % from going negative at the first item: with 5 items,
    // index 0 gives (0 - 1 + 5) % 5 = 4, where -1 % 5 would be -1 and Select would refuse it.
    return count == 0 ? Handle<SceneObject>() : Select((lastIndex - 1 + count) % count);
}

std::vector<std::string> WeaponGalleryBrowser::GetList() const {
    std::vector<std::string> names;
    for (const Handle<SceneObject>& item : items) {
        // A null item still adds an empty name, so that positions in the list match the indices
        // Select takes.
        names.push_back(item ? item->Name() : std::string());
    }
    return names;
}

// ---- Camera

void WeaponGalleryCameraController::Wake() {
    if (mainCamera) {
        mainCamera->FieldOfView = defaultFOV;
    }
}

void WeaponGalleryCameraController::SetFOV(float value) {
    if (mainCamera) {
        mainCamera->FieldOfView = std::clamp(value, minFOV, maxFOV);
    }
}

// Undoes both kinds of zoom, the dolly along z and the field of view, and keeps x and y.
// ResetPosition is its counterpart: it centres x and y and keeps z.
void WeaponGalleryCameraController::ResetZoom() {
    if (!mainCamera) {
        return;
    }
    SceneObject& camera = mainCamera->Object();
    const Vec3 position = camera.LocalPosition();
    camera.SetLocalPosition({position.x, position.y, 0});
    mainCamera->FieldOfView = defaultFOV;
}

void WeaponGalleryCameraController::ResetPosition() {
    if (mainCamera) {
        SceneObject& camera = mainCamera->Object();
        camera.SetLocalPosition({0, 0, camera.LocalPosition().z});
    }
}

void WeaponGalleryCameraController::Update() {
    if (!mainCamera) {
        return;
    }
    SceneObject& camera = mainCamera->Object();
    Vec3 position = camera.LocalPosition();
    // The wheel is ignored over the panel. One step at the default sensitivity moves 0.5, so from
    // z = 1.8 it would reach 2.3 and is held at the default limit of 2.
    if (const float wheel = Input::Wheel().y; wheel != 0 && !PointerOverPanel()) {
        position.z = std::clamp(position.z + sensitivity * wheel, minPosition.z, maxPosition.z);
    }
    Vec3 direction(0);
    // Opposite keys held together cancel out, since each adds or subtracts the same axis.
    direction += Input::IsHeld(navigationUp) ? Axis::Up : Vec3(0);
    direction -= Input::IsHeld(navigationDown) ? Axis::Up : Vec3(0);
    direction += Input::IsHeld(navigationRight) ? Axis::Right : Vec3(0);
    direction -= Input::IsHeld(navigationLeft) ? Axis::Right : Vec3(0);
    position.x = std::clamp(position.x + direction.x * speed, minPosition.x, maxPosition.x);
    position.y = std::clamp(position.y + direction.y * speed, minPosition.y, maxPosition.y);
    camera.SetLocalPosition(position);
    // Comes after the new position is written, so that the reset wins over keys held in the same
    // frame while a wheel step of that frame is kept.
    if (Input::WentDown(navigationReset)) {
        ResetPosition();
    }
}

// ---- Pivot

void WeaponGalleryPivotController::Wake() {
    Z = defaultEuler.z;
}

void WeaponGalleryPivotController::SetZ(float z) {
    Z = std::clamp(z, minEuler.z, maxEuler.z);
    // A turn by no mouse movement writes the new Z to the pivot and leaves the other two angles
    // where they were, within their limits.
    Turn({0, 0});
}

void WeaponGalleryPivotController::ResetRotation() {
    // Z has to go back as well as the rotation, or the next Turn would bring the old angle back.
    // The full default orientation is written last and replaces what SetZ's own Turn wrote.
    SetZ(defaultEuler.z);
    Object().SetLocalRotation(Euler(defaultEuler));
}

void WeaponGalleryPivotController::Turn(Vec2 mouse) {
    SceneObject& pivot = Object();
    constexpr float DegreesPerRadian = 0.017453292f;
    const Quat turned = pivot.Rotation() * AngleAxis(-(mouse.x * sensitivity * DegreesPerRadian), Axis::Up) *
                        AngleAxis(mouse.y * sensitivity * DegreesPerRadian, Axis::Right);
    const Vec3 angles = EulerAngles(turned);
    // The angle is made signed before it is limited. With limits of -30 and 30, an angle of 350
    // becomes -10 and stays; clamping 350 itself would jump to 30. A pinned axis takes its default
    // without a clamp.
    const float x = restrictions.x ? defaultEuler.x : std::clamp(Signed(angles.x), minEuler.x, maxEuler.x);
    const float y = restrictions.y ? defaultEuler.y : std::clamp(Signed(angles.y), minEuler.y, maxEuler.y);
    // Taken from the stored Z and not from the turned rotation, so that combined turns about the
    // other axes cannot build up a tilt.
    const float z = restrictions.z ? defaultEuler.z : Z;
    pivot.SetRotation(Euler(x, y, z));
}

void WeaponGalleryPivotController::Update() {
    const KeyCode button = ButtonKey(controllButton);
    // Only a press that begins off the panel starts a drag, but once started it goes on over the
    // panel until the button is released.
    if (Input::WentDown(button) && !PointerOverPanel()) {
        isCapturing = true;
    }
    if (isCapturing) {
        Turn(Input::MouseAxes());
    }
    // Checked after the turn, so that the movement in the frame of the release still counts.
    if (Input::WentUp(button)) {
        isCapturing = false;
    }
}

// ---- Capture

void WeaponGalleryCaptureController::Start() {
    if (path.empty()) {
        path = TransparencyCapture::PicturesFolder();
    }
    // The browser's Wake fills the list and shows its first item, whose name is taken here. With
    // no item to name, the file keeps the value it had.
    if (browser && !browser->items.empty() && browser->items.front()) {
        file = browser->items.front()->Name();
    }
}

void WeaponGalleryCaptureController::Shown(const Handle<SceneObject>& item) {
    if (item) {
        file = item->Name();
    }
}

void WeaponGalleryCaptureController::SelectNext() {
    if (browser) {
        Shown(browser->SelectNext());
    }
}

void WeaponGalleryCaptureController::SelectPrevious() {
    if (browser) {
        Shown(browser->SelectPrevious());
    }
}

Routine WeaponGalleryCaptureController::Capture() {
    _panelShown = false;
    // Update draws nothing while the flag is false, so waiting for the end of the frame before
    // taking the picture keeps the panel out of it.
    co_await EndOfFrame{};
    const std::filesystem::path picture = path / (file + ".png");
    try {
        TransparencyCapture::captureScreenshot(picture);
        Console::Info("Saved {}", picture.string());
    } catch (const std::exception& error) {
        // The panel comes back either way, so that the developer can choose another folder.
        Console::Error("Cannot save {}: {}", picture.string(), error.what());
    }
    co_await EndOfFrame{};
    _panelShown = true;
}

// Begins with the item now shown, not the first. With 3 items and the second shown, it saves the
// second, third and first, and the last SelectNext wraps back to the second. The first picture
// takes the name in the file field; SelectNext sets the later ones.
Routine WeaponGalleryCaptureController::CaptureAll() {
    _locked = true;
    const std::size_t count = browser ? browser->items.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        co_await Capture();
        SelectNext();
    }
    _locked = false;
}

RoutineHandle WeaponGalleryCaptureController::Save() {
    return StartRoutine(Capture());
}

RoutineHandle WeaponGalleryCaptureController::SaveAll() {
    return StartRoutine(CaptureAll());
}

void WeaponGalleryCaptureController::Update() {
    if (!_panelShown) {
        return;
    }
    _panel.Begin({10, 10}, {260, 640});
    if (cameraController && cameraController->mainCamera) {
        // Read once, so both buttons step from the same value. SetFOV applies the limits: at 32, a
        // step down asks for 27 and gets the default minimum of 30.
        const float fov = cameraController->mainCamera->FieldOfView;
        _panel.Text(fmt::format("FOV: {:.0f}", fov));
        if (_panel.Button("FOV -")) {
            cameraController->SetFOV(fov - 5);
        }
        if (_panel.Button("FOV +")) {
            cameraController->SetFOV(fov + 5);
        }
        if (_panel.Button("Reset zoom")) {
            cameraController->ResetZoom();
        }
    }
    if (pivotController) {
        _panel.Text(fmt::format("Z Rotation: {:.1f}", pivotController->Z));
        if (_panel.Button("Z -")) {
            pivotController->SetZ(pivotController->Z - 5);
        }
        if (_panel.Button("Z +")) {
            pivotController->SetZ(pivotController->Z + 5);
        }
        if (_panel.Button("Reset rotation")) {
            pivotController->ResetRotation();
        }
    }
    if (sideLight) {
        _panel.Text(fmt::format("Side light: {:.1f}", sideLight->Intensity));
        if (_panel.Button("Light -")) {
            sideLight->Intensity = std::clamp(sideLight->Intensity - 0.5f, minIntensity, maxIntensity);
        }
        if (_panel.Button("Light +")) {
            sideLight->Intensity = std::clamp(sideLight->Intensity + 0.5f, minIntensity, maxIntensity);
        }
    }
    if (browser) {
        // Counted from one for the reader: index 0 of 12 shows as 1 / 12, and a gallery with no
        // items shows 0 / 0.
        _panel.Text(fmt::format("{} / {}", browser->lastIndex + 1, browser->items.size()));
    }
    path = _panel.TextField(path.string());
    file = _panel.TextField(file);
    // While every item is being saved, the buttons that change the item or start another save are
    // left out, since CaptureAll relies on stepping through the items itself.
    if (_locked) {
        _panel.Text("Saving...");
        return;
    }
    if (_panel.Button("Previous")) {
        SelectPrevious();
    }
    if (_panel.Button("Next")) {
        SelectNext();
    }
    if (_panel.Button("Save")) {
        Save();
    }
    if (_panel.Button("Save all")) {
        SaveAll();
    }
}

// ---- Generator

int WeaponTemplateGenerator::Generate(const Definitions& definitions) {
    Console::Info("Generate");
    std::vector<const ItemDef*> weapons;
    for (const ItemDef& item : *definitions.ItemDefs) {
        if (item.Class == ItemDef::WEAPON_TAG) {
            // Keeps pointers into the definitions' own list, which must stay unchanged until the
            // loop below is done.
            weapons.push_back(&item);
        }
    }
    // Counts the weapons found, not the objects made: 10 weapons of which 2 have no template log
    // 10 and return 8.
    Console::Info("weapons.count: {}", weapons.size());
    int made = 0;
    for (const ItemDef* item : weapons) {
        // The item's own model where it has one, else its sub-class's stand-in; an item with neither is skipped.
        Template source = Resources::FindTemplate("Items/Weapons/" + item->Id);
        if (!source) {
            const std::string* stand = item->SubClass == ItemDef::PISTOL_TAG  ? &sourcePistol
                                       : item->SubClass == ItemDef::SMG_TAG   ? &sourceSmg
                                       : item->SubClass == ItemDef::RIFLE_TAG ? &sourceRifle
                                       : item->SubClass == ItemDef::HEAVY_TAG ? &sourceHeavy
                                                                              : nullptr;
            source = stand && !stand->empty() ? Resources::FindTemplate(*stand) : Template();
        }
        if (!source) {
            continue;
        }
        SceneObject& copy = Instantiate(source, container ? container.Get() : nullptr);
        // The object carries the item's Id, so if the browser shows this container, the pictures
        // are named by Id too.
        copy.SetName(item->Id);
        ++made;
    }
    return made;
}

} // namespace kovar
