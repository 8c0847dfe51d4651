/*
 * A developer's gallery that shows weapons one at a time and saves them as cut-out pictures. The
 * browser owns the choice of item, the camera and pivot controllers own the view, and the capture
 * controller ties its panel to all three, so both buttons and dropdown end in Shown, which brings
 * the dropdown and file name into line. Start wires only the handles that are set by then, so the
 * panel has to be built first. Saving runs as routines that hide the panel across frame ends. The
 * generator stands apart and fills a container with one copy per weapon definition.
 */
#include "ui/framework/tools/weapon_gallery.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/slider.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "sharedlogic/definitions/definitions.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/tools/transparency_capture.h"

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
    // is enough: 710 becomes 350, then -10, and -190 becomes 170.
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
    // Left shares the return after the switch, which also gives a value outside the enum a key.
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
    // Every child is hidden first, so that Select(0) leaves just the first one showing. With no
    // children Select returns null and nothing is shown.
    for (SceneObject* child : groupTransform->Children()) {
        items.emplace_back(child);
        child->SetActive(false);
    }
    Select(0);
}

Handle<SceneObject> WeaponGalleryBrowser::Select(int index) {
    // An index outside the list changes nothing: the item shown stays and lastIndex keeps its
    // value.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return {};
    }
    // Hiding comes before showing, so that choosing the current item again leaves it visible. The
    // range check covers the initial lastIndex of -1 and a list that has shrunk.
    if (lastIndex >= 0 && lastIndex < static_cast<int>(items.size()) && items[lastIndex]) {
        items[lastIndex]->SetActive(false);
    }
    const Handle<SceneObject>& item = items[index];
    if (item) {
        item->SetActive(true);
    }
    // Moves on even when the item's handle is null, so that stepping does not get stuck at that
    // place.
    lastIndex = index;
    return item;
}

Handle<SceneObject> WeaponGalleryBrowser::SelectNext() {
    const int count = static_cast<int>(items.size());
    // From the initial -1 this gives 0, the first item; from the last of 5 it gives 5 % 5 = 0.
    return count == 0 ? Handle<SceneObject>() : Select((lastIndex + 1) % count);
}

Handle<SceneObject> WeaponGalleryBrowser::SelectPrevious() {
    const int count = static_cast<int>(items.size());
    // In C++ -1 % 5 is -1, so count is added first: from 0 of 5 this gives 4.
    return count == 0 ? Handle<SceneObject>() : Select((lastIndex - 1 + count) % count);
}

std::vector<std::string> WeaponGalleryBrowser::GetList() const {
    std::vector<std::string> names;
    for (const Handle<SceneObject>& item : items) {
        // A null item still adds an empty name, because a position in this list is used as the
        // index for Select.
        names.push_back(item ? item->Name() : std::string());
    }
    return names;
}

// ---- Camera

void WeaponGalleryCameraController::Wake() {
    // An unset camera is allowed throughout this class: each method then does nothing.
    if (mainCamera) {
        mainCamera->FieldOfView = defaultFOV;
    }
}

void WeaponGalleryCameraController::SetFOV(float value) {
    if (mainCamera) {
        mainCamera->FieldOfView = std::clamp(value, minFOV, maxFOV);
    }
}

void WeaponGalleryCameraController::ResetZoom() {
    if (!mainCamera) {
        return;
    }
    SceneObject& camera = mainCamera->Object();
    const Vec3 position = camera.LocalPosition();
    // Undoes only the wheel's dolly and the field of view; x and y stay, as they belong to
    // ResetPosition.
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
    // The wheel is ignored over the panel, so that scrolling there does not move the camera. With
    // the default bounds a step from z 1.8 stops at 2, not 2.3.
    if (const float wheel = Input::Wheel().y; wheel != 0 && !PointerOverPanel()) {
        position.z = std::clamp(position.z + sensitivity * wheel, minPosition.z, maxPosition.z);
    }
    // Opposite keys cancel out. The step is per frame and not scaled by time, so a higher frame
    // rate moves the camera faster.
    Vec3 direction(0);
    direction += Input::IsHeld(navigationUp) ? Axis::Up : Vec3(0);
    direction -= Input::IsHeld(navigationDown) ? Axis::Up : Vec3(0);
    direction += Input::IsHeld(navigationRight) ? Axis::Right : Vec3(0);
    direction -= Input::IsHeld(navigationLeft) ? Axis::Right : Vec3(0);
    // std::clamp needs each minimum to be no greater than its maximum, which the scene's bounds
    // must respect.
    position.x = std::clamp(position.x + direction.x * speed, minPosition.x, maxPosition.x);
    position.y = std::clamp(position.y + direction.y * speed, minPosition.y, maxPosition.y);
    camera.SetLocalPosition(position);
    // Comes after the new position is stored: ResetPosition reads z back from the object, so this
    // frame's wheel step survives while the key movement is dropped.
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
    // A turn by no movement writes the new Z to the pivot and applies the limits to the other
    // axes.
    Turn({0, 0});
}

void WeaponGalleryPivotController::ResetRotation() {
    SetZ(defaultEuler.z);
    // SetZ starts from the current rotation and would keep x and y unless they are pinned, so the
    // whole rest orientation is written after it.
    Object().SetLocalRotation(Euler(defaultEuler));
}

void WeaponGalleryPivotController::Turn(Vec2 mouse) {
    SceneObject& pivot = Object();
    // The factor is pi / 180: a movement of 10 at sensitivity 0.5 is 5 degrees, or about 0.087
    // radians.
    constexpr float DegreesPerRadian = 0.017453292f;
    const Quat turned = pivot.Rotation() * AngleAxis(-(mouse.x * sensitivity * DegreesPerRadian), Axis::Up) *
                        AngleAxis(mouse.y * sensitivity * DegreesPerRadian, Axis::Right);
    const Vec3 angles = EulerAngles(turned);
    // Signed has to come before the clamp: with limits of -45 and 45, an angle of 350 would jump
    // to 45, while as -10 it passes unchanged. A pinned axis takes its default without a clamp.
    const float x = restrictions.x ? defaultEuler.x : std::clamp(Signed(angles.x), minEuler.x, maxEuler.x);
    const float y = restrictions.y ? defaultEuler.y : std::clamp(Signed(angles.y), minEuler.y, maxEuler.y);
    // The z angle from the turned rotation is dropped in favour of the stored Z, so that dragging
    // cannot build up a roll.
    const float z = restrictions.z ? defaultEuler.z : Z;
    pivot.SetRotation(Euler(x, y, z));
}

void WeaponGalleryPivotController::Update() {
    const KeyCode button = ButtonKey(controllButton);
    // Only the press is tested against the panel. A drag begun outside it goes on when the pointer
    // crosses it, and one begun on a slider does not turn the weapon.
    if (Input::WentDown(button) && !PointerOverPanel()) {
        isCapturing = true;
    }
    if (isCapturing) {
        Turn(Input::MouseAxes());
    }
    // Checked after the turn, so that movement in the frame of the release still counts.
    if (Input::WentUp(button)) {
        isCapturing = false;
    }
}

// ---- Capture

void WeaponGalleryCaptureController::BuildPanel(SceneObject& canvas) {
    using namespace kit;
    const Node panel = Node(canvas).AddPage().AddPanel("UIObject").At(TopLeft).Width(640).Column().Pad(24);
    UIObject = panel;
    // One name gives both controls theirs: "FOV" makes "labelFOV" and "sliderFOV". The handles are
    // passed by reference, so the fields of this controller are filled.
    const auto addSetting = [&](const char* name, Handle<Label>& label, Handle<Slider>& slider) {
        const Node row = panel.AddRow(name);
        label = row.AddLabel(std::string("label") + name, {}, Theme::Caption).Width(230);
        slider = row.AddSlider(std::string("slider") + name);
    };
    addSetting("FOV", labelFOV, sliderFOV);
    addSetting("ZRotation", labelZRotation, sliderZRotation);
    addSetting("SideLight", labelSideLight, sliderSideLight);
    const Node resets = panel.AddButtonRow();
    buttonResetZoom = resets.AddButton("buttonResetZoom", "Reset zoom");
    buttonResetRotation = resets.AddButton("buttonResetRotation", "Reset rotation");
    panel.AddDivider();
    dropdownList = panel.AddDropdown("dropdownList");
    const Node browse = panel.AddButtonRow();
    buttonSelectPrev = browse.AddButton("buttonSelectPrev", "Previous", Look::Normal, Icons::ArrowLeft);
    buttonSelectNext = browse.AddButton("buttonSelectNext", "Next", Look::Normal, Icons::ArrowRight);
    panel.AddDivider();
    inputPath = panel.AddInputField("inputPath", "Folder", 1024);
    inputFile = panel.AddInputField("inputFile", "File name", 200);
    const Node saves = panel.AddButtonRow();
    buttonSave = saves.AddButton("buttonSave", "Save", Look::Accent);
    buttonSaveList = saves.AddButton("buttonSaveList", "Save all");
}

void WeaponGalleryCaptureController::ShowFOV(float value) {
    if (labelFOV) {
        labelFOV->Text = fmt::format("FOV: {}", static_cast<int>(std::lround(value)));
    }
}

void WeaponGalleryCaptureController::ShowZRotation(float value) {
    if (labelZRotation) {
        labelZRotation->Text = fmt::format("Z Rotation: {:.1f}", value);
    }
}

void WeaponGalleryCaptureController::ShowSideLight(float value) {
    if (labelSideLight) {
        labelSideLight->Text = fmt::format("Side light: {:.1f}", value);
    }
}

void WeaponGalleryCaptureController::Start() {
    if (path.empty()) {
        path = TransparencyCapture::PicturesFolder();
    }
    // Each block below needs both its control and the object it drives, and is skipped when either
    // is unset. The lambdas rely on that check and do not repeat it.
    if (sliderFOV && cameraController) {
        sliderFOV->MinValue = cameraController->minFOV;
        sliderFOV->MaxValue = cameraController->maxFOV;
        if (cameraController->mainCamera) {
            // Set without notifying, since the value comes from the camera and need not go back to
            // it; the label is therefore refreshed by hand.
            sliderFOV->SetValueWithoutNotify(cameraController->mainCamera->FieldOfView);
        }
        ShowFOV(sliderFOV->Value());
        sliderFOV->ValueChanged.Subscribe(this, [this](float value) {
            cameraController->SetFOV(value);
            ShowFOV(value);
        });
    }
    if (sliderZRotation && pivotController) {
        sliderZRotation->MinValue = pivotController->minEuler.z;
        sliderZRotation->MaxValue = pivotController->maxEuler.z;
        sliderZRotation->SetValueWithoutNotify(pivotController->Z);
        ShowZRotation(sliderZRotation->Value());
        sliderZRotation->ValueChanged.Subscribe(this, [this](float value) {
            pivotController->SetZ(value);
            ShowZRotation(value);
        });
    }
    if (sliderSideLight && sideLight) {
        sliderSideLight->MinValue = minIntensity;
        sliderSideLight->MaxValue = maxIntensity;
        sliderSideLight->SetValueWithoutNotify(sideLight->Intensity);
        ShowSideLight(sideLight->Intensity);
        sliderSideLight->ValueChanged.Subscribe(this, [this](float value) {
            sideLight->Intensity = value;
            ShowSideLight(value);
        });
    }
    if (inputPath) {
        inputPath->SetText(path.string());
        inputPath->ValueChanged.Subscribe(this, [this](const std::string& text) { path = text; });
    }
    if (inputFile) {
        inputFile->ValueChanged.Subscribe(this, [this](const std::string& text) { file = text; });
    }
    // Takes the file name from the first item in place of the default "test". The browser must
    // have filled its list by now.
    if (browser && !browser->items.empty()) {
        Shown(browser->items.front());
    }
    if (buttonResetRotation && pivotController) {
        buttonResetRotation->Clicked.Subscribe(this, [this] {
            pivotController->ResetRotation();
            if (sliderZRotation) {
                // SetValue, unlike the silent setter used above, goes through the subscriber and
                // so refreshes the label. Z is read after the reset.
                sliderZRotation->SetValue(pivotController->Z);
            }
        });
    }
    if (buttonResetZoom && cameraController) {
        buttonResetZoom->Clicked.Subscribe(this, [this] {
            cameraController->ResetZoom();
            if (sliderFOV && cameraController->mainCamera) {
                sliderFOV->SetValue(cameraController->mainCamera->FieldOfView);
            }
        });
    }
    if (buttonSave) {
        buttonSave->Clicked.Subscribe(this, [this] { Save(); });
    }
    if (buttonSaveList) {
        buttonSaveList->Clicked.Subscribe(this, [this] { SaveAll(); });
    }
    if (buttonSelectNext) {
        buttonSelectNext->Clicked.Subscribe(this, &WeaponGalleryCaptureController::SelectNext);
    }
    if (buttonSelectPrev) {
        buttonSelectPrev->Clicked.Subscribe(this, &WeaponGalleryCaptureController::SelectPrevious);
    }
    if (dropdownList && browser) {
        dropdownList->Options = browser->GetList();
        dropdownList->SetValueWithoutNotify(0);
        // The dropdown's index is the browser's index. Shown sets the dropdown silently, so this
        // handler is not called again by its own choice.
        dropdownList->ValueChanged.Subscribe(this, [this](int index) { Shown(browser->Select(index)); });
    }
}

void WeaponGalleryCaptureController::Shown(const Handle<SceneObject>& item) {
    if (!item) {
        return;
    }
    if (dropdownList && browser) {
        dropdownList->SetValueWithoutNotify(browser->lastIndex);
    }
    // The field's edit is what sets `file`, so that a name typed afterwards wins.
    if (inputFile) {
        inputFile->SetText(item->Name());
    }
    // Set directly as well, so that the name follows the item when there is no input field.
    file = item->Name();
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

void WeaponGalleryCaptureController::SetPanelShown(bool shown) {
    if (UIObject) {
        UIObject->SetActive(shown);
    }
}

void WeaponGalleryCaptureController::SetLocked(bool locked) {
    // Locks the controls that save or change the item; sliders, resets and text fields stay
    // usable. SelectNext does not look at the flag, as CaptureAll calls it while locked.
    _locked = locked;
    for (Control* control :
         std::initializer_list<Control*>{buttonSave.Get(), buttonSaveList.Get(), buttonSelectNext.Get(),
                                         buttonSelectPrev.Get(), dropdownList.Get()}) {
        if (control) {
            control->Interactable = !locked;
        }
    }
}

Routine WeaponGalleryCaptureController::Capture() {
    SetPanelShown(false);
    // Lets the frame end with the panel hidden before the picture is taken.
    co_await EndOfFrame{};
    // Built after the wait, so it uses the folder and name as they stand now: "rifle" becomes
    // "rifle.png" in `path`.
    const std::filesystem::path picture = path / (file + ".png");
    try {
        TransparencyCapture::captureScreenshot(picture);
        Console::Info("Saved {}", picture.string());
    } catch (const std::exception& error) {
        // The panel comes back either way, so that the developer can choose another folder.
        Console::Error("Cannot save {}: {}", picture.string(), error.what());
    }
    // Stands outside the handler because C++ does not allow co_await in a catch block.
    co_await EndOfFrame{};
    SetPanelShown(true);
}

Routine WeaponGalleryCaptureController::CaptureAll() {
    SetLocked(true);
    const std::size_t count = browser ? browser->items.size() : 0;
    // Starts at the item shown, not the first, and wraps round: with 3 items from index 1 it saves
    // 1, 2 and 0, then ends on 1 again. Choosing another item midway would break that count, hence
    // the lock.
    for (std::size_t i = 0; i < count; ++i) {
        // Waits for the whole capture, as SelectNext changes both the item in view and the file
        // name.
        co_await Capture();
        SelectNext();
    }
    SetLocked(false);
}

RoutineHandle WeaponGalleryCaptureController::Save() {
    return StartRoutine(Capture());
}

RoutineHandle WeaponGalleryCaptureController::SaveAll() {
    return StartRoutine(CaptureAll());
}

// ---- Generator

int WeaponTemplateGenerator::Generate() {
    // Without injected definitions the result is 0, the same as when no weapon yields an object.
    return _defs ? Generate(*_defs) : 0;
}

int WeaponTemplateGenerator::Generate(const Definitions& definitions) {
    Console::Info("Generate");
    // Holds pointers into the definitions, which must stay unchanged until the loop below is done.
    std::vector<const ItemDef*> weapons;
    for (const ItemDef& item : *definitions.ItemDefs) {
        if (item.Class == ItemDef::WEAPON_TAG) {
            weapons.push_back(&item);
        }
    }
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
        // The browser lists objects by name and saves them under it, so a copy shown there gets
        // its item's id as file name.
        copy.SetName(item->Id);
        const std::vector<MaterialPtr>& choice = item->IsDefault ? defMats : mats;
        if (defMat && !choice.empty()) {
            for (const Handle<Renderer>& renderer : copy.GetComponentsInChildren<Renderer>()) {
                // Taken by reference, so that the pick lands in the renderer's own list. Each
                // matching slot draws separately, so one copy can mix materials.
                for (MaterialPtr& material : renderer->Materials) {
                    if (material == defMat) {
                        material = GlobalRandom().Pick(choice);
                    }
                }
            }
        }
        ++made;
    }
    return made;
}

} // namespace kovar
