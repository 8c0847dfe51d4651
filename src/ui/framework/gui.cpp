/*
 * Shows, hides, closes and layers screens made from templates. ShowTemplate hides the full screen
 * in front, reuses or creates an object, records it and sends the events. Showing, hiding and
 * closing go through SortScreens, which drops the records of destroyed objects, orders the rest
 * and has ArrangeScreens place them on the two canvases. The sorted list in _screens is the shared
 * state: its back is the front of the picture, and the lookups of top screens search from there.
 * Hidden screens keep their records so that they can be reused.
 */
#include "ui/framework/gui.h"

#include "engine/canvas/canvas_group.h"
#include "engine/core/console.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "foundation/layers.h"
#include "ui/framework/canvas_group_fader.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/dialogs/message_box_screen.h"

#include <algorithm>
#include <limits>

namespace kovar {

namespace {

constexpr int LastSibling = std::numeric_limits<int>::max();

bool IsFullScreenLayer(const GuiScreenType& type) {
    // Layers are told apart by address, so a copy of a GuiScreenType would not count as the same
    // layer.
    return &type == &GuiScreenType::Screen || &type == &GuiScreenType::InBattleScreen;
}

bool IsShown(const GuiScreenData& record) {
    // A record can outlive its object until the next SortScreens, hence the first test.
    return record.Object && record.Object->IsActiveSelf();
}

template <class Matches>
const GuiScreenData* LastShown(const std::vector<GuiScreenData>& screens, Matches matches) {
    // Searches from the back, where sorting has put the frontmost record. The pointer it returns
    // leads into the vector and is good only until _screens changes.
    const auto found = std::find_if(screens.rbegin(), screens.rend(),
                                    [&](const GuiScreenData& record) { return IsShown(record) && matches(record); });
    return found == screens.rend() ? nullptr : &*found;
}

Handle<Component> ScreenOf(const GuiScreenData* record) {
    return record ? record->Screen : nullptr;
}

void MoveToFrontOf(Canvas& canvas, SceneObject& screen) {
    screen.SetParent(&canvas.Object(), Keep::LocalPose);
    screen.SetSiblingIndex(LastSibling);
}

void SwitchCanvasGroup(SceneObject& screen, bool on) {
    // A screen without a group gets one on its first switch, and later switches find it again.
    const Handle<CanvasGroup> existing = screen.GetComponent<CanvasGroup>();
    CanvasGroup& group = existing ? *existing : screen.Add<CanvasGroup>();
    group.Alpha = on ? 1 : 0;
    group.Interactable = on;
    group.BlocksRaycasts = on;
}

Handle<Camera> GiveCamera(Canvas& canvas, const Template& cameraTemplate) {
    SceneObject& camera = Instantiate(cameraTemplate);
    camera.MakePersistent();
    canvas.RenderMode = CanvasRenderMode::Camera;
    return canvas.WorldCamera = camera.GetComponent<Camera>();
}

Handle<Canvas> FindSceneCanvas() {
    for (const SceneObject* root : Scenes::ActiveRoots()) {
        if (const Handle<Canvas> canvas = root->GetComponent<Canvas>(); canvas && root->GetLayer() == Layers::UI) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace

void Gui::Wake() {
    _popUpBackgroundInstance = PopUpBackground
                                   ? Instantiate(PopUpBackground).GetComponent<CanvasGroupFader>()
                                   : PopUpBackgroundBuilder::MakePopUpBackground(OptionalPopUpBackgroundSetup);
    _popUpBackgroundInstance->Object().SetParent(&Canvas().Object(), Keep::LocalPose);
    SortScreens();
    // SortScreens has only set the target to 0; this clears the alpha too, so no fade out is seen
    // at the start.
    _popUpBackgroundInstance->SetActiveNow(false);
    if (CameraTemplate) {
        _uiCam = GiveCamera(Canvas(), CameraTemplate);
    }
}

Handle<SceneObject> Gui::ShowTemplate(std::string name, ScreenClass screenClass, const GuiScreenType& type,
                                      bool preload) {
    const Handle<Component> previous = TopScreen();
    // Asking for the very class that is already in front gives back that screen, with no events
    // and no sorting.
    if (&type == &GuiScreenType::Screen && screenClass.IsExactly(previous.Get())) {
        return previous->Object();
    }
    // A screen that can be neither reused nor made leaves the one in front as it is, rather than nothing in front.
    if (!FindScreen(name) && !ScreenTemplates::Exists(name)) {
        Console::Error("Cannot find screen {}", name);
        return nullptr;
    }
    if (IsFullScreenLayer(type) && previous) {
        // Hidden before the search for a reusable screen. If the previous one has the same name,
        // it then no longer counts as shown and can be taken again even where duplicates are
        // allowed.
        Hide(previous->Object(), preload);
    }

    const Handle<SceneObject> reused = ReuseScreen(name, type);
    const Handle<SceneObject> screen = reused ? reused : ScreenTemplates::Create(name, Canvas().Object());
    if (!screen) {
        return nullptr;
    }
    // Built for reused screens too, but those already have a record in _screens, which ReuseScreen
    // has updated. For them this one serves AddToStack and the change event.
    GuiScreenData record{std::move(name), &type, screenClass, screen, screenClass.FindOn(*screen)};
    if (!reused) {
        record.SerialNumber = ++_serialNumberRizuruv;
        _screens.push_back(record);
    }
    AddToStack(record);

    SendScreenEvent(*screen, preload ? ScreenEvent::ShowPreload : ScreenEvent::Show);
    screen->SetParent(&Canvas().Object(), Keep::LocalPose);
    SortScreens();
    if (IsFullScreenLayer(type)) {
        // The previous screen has been hidden by now, and is null if no full screen was up.
        OnChangeScreen.Raise(previous, record.Screen);
    }
    TryApplyShowAnim(*screen);
    return screen;
}

Handle<SceneObject> Gui::ReuseScreen(const std::string& name, const GuiScreenType& type) {
    const auto record = std::ranges::find_if(_screens, [&](const GuiScreenData& each) {
        // Where duplicates are allowed, a screen that is shown is passed over, so that a second
        // one can be made beside it. A hidden one is reused in either case.
        return each.Object && each.Name == name && !(type.AllowDuplicates && IsShown(each));
    });
    if (record == _screens.end()) {
        return nullptr;
    }
    record->Type = &type;
    // A new number moves the screen in front of others of the same Order: with 3, 4 and 5 given
    // out, reusing 3 makes it 6.
    record->SerialNumber = ++_serialNumberRizuruv;
    const Handle<SceneObject> screen = record->Object;
    screen->SetActive(true);
    return screen;
}

Handle<SceneObject> Gui::FindScreen(std::string_view name) const {
    // Hidden screens are found as well, which is how ShowTemplate knows that a name may be shown
    // without its template.
    const auto record =
        std::ranges::find_if(_screens, [&](const GuiScreenData& each) { return each.Object && each.Name == name; });
    return record == _screens.end() ? nullptr : record->Object;
}

void Gui::Hide(Handle<SceneObject> screen, bool preload) {
    if (!screen) {
        return;
    }
    // Sent while the object is still active, so its listener can act before it is switched off.
    SendScreenEvent(*screen, preload ? ScreenEvent::HidePreload : ScreenEvent::Hide);
    if (UseTweenToSwitchScreen) {
        SwitchCanvasGroup(*screen, false);
    }
    screen->SetActive(false);
    SortScreens();
}

void Gui::Close(Handle<SceneObject> screen) {
    // The record goes first, so lookups made by listeners of the Close event no longer find this
    // screen, and closing it again from there sends no second event. An object without a record is
    // neither told nor destroyed.
    if (screen && std::erase_if(_screens, [&](const GuiScreenData& record) { return record.Object == screen; }) > 0) {
        SendScreenEvent(*screen, ScreenEvent::Close);
        Destroy(screen);
    }
    // Runs for a null or unknown screen too, and so clears out the records of objects destroyed
    // elsewhere.
    SortScreens();
}

void Gui::SendScreenEvent(SceneObject& screen, ScreenEvent event) {
    if (const Handle<IScreen> listener = screen.GetComponent<IScreen>()) {
        listener->OnScreenEvent(event);
    }
    OnScreenEvent.Raise(screen, event);
}

void Gui::TryApplyShowAnim(SceneObject& screen) {
    // The first screen shown with this option on is left as its template has it. While the option
    // is off, the flag is not used up.
    if (UseTweenToSwitchScreen && !std::exchange(_isFirstScreen, false)) {
        SwitchCanvasGroup(screen, true);
    }
}

const GuiScreenData* Gui::TopOfLayer(const GuiScreenType& type) const {
    return LastShown(_screens, [&](const GuiScreenData& record) { return record.Type == &type; });
}

Handle<Component> Gui::TopScreenOfType(const GuiScreenType& type) const {
    return ScreenOf(TopOfLayer(type));
}

bool Gui::MessageBoxInFront() const {
    if (AnyVisibleDialog()) {
        return true;
    }
    // The boxes can also be shown as overlays, which AnyVisibleDialog does not cover, so the top
    // overlay is checked for either kind.
    const Handle<Component> overlay = TopOverlay();
    return overlay && (overlay->Object().GetComponent<MessageBoxScreen>() ||
                       overlay->Object().GetComponent<GenericMessageBoxScreen>());
}

Handle<Component> Gui::TopScreen() const {
    return ScreenOf(LastShown(_screens, [](const GuiScreenData& record) { return IsFullScreenLayer(*record.Type); }));
}

Handle<Component> Gui::TopDialog() const {
    return ScreenOf(LastShown(_screens, [](const GuiScreenData& record) {
        // IsShown asks just for the object's own switch; here IsActive must hold as well.
        return record.Type == &GuiScreenType::Dialog && record.Object->IsActive();
    }));
}

void Gui::ResetFocusScreen(bool sort) {
    _focusedScreen = nullptr;
    // Without sorting, the screen that had the focus keeps its place until the next SortScreens.
    if (sort) {
        SortScreens();
    }
}

void Gui::SortScreens() {
    std::erase_if(_screens, [](const GuiScreenData& record) { return !record.Object; });
    std::ranges::sort(_screens, {}, [this](const GuiScreenData& record) {
        // Compared from left to right: false sorts before true, so the focused screen comes last,
        // in front. Then the layer's Order decides, and then the serial number: Order 10 with
        // number 7 lies behind Order 20 with number 2.
        return std::tuple(_focusedScreen && record.Screen == _focusedScreen, record.Type->Order, record.SerialNumber);
    });
    try {
        ArrangeScreens();
    } catch (const std::exception& exception) {
        // The list is sorted by now, so a failure in placing the objects is logged and the call
        // that led here goes on.
        Console::Error("Unable to sort screens: {}", exception.what());
    }
}

void Gui::ArrangeScreens() {
    std::vector<Handle<SceneObject>> dialogs;
    int index = 0;
    // Walks a copy, so that a change to _screens while objects are being moved cannot break the
    // loop.
    for (const GuiScreenData& record : std::vector(_screens)) {
        if (IsShown(record)) {
            record.Object->SetSiblingIndex(index);
            if (record.Type == &GuiScreenType::Dialog) {
                dialogs.push_back(record.Object);
            }
        }
        // Hidden records count too: if the second of three is hidden, the others get the indices 0
        // and 2.
        ++index;
    }

    for (const Handle<SceneObject>& dialog : dialogs) {
        // Only the frontmost dialog goes to the pop-up canvas. With A and B up, B is there and A
        // lies on the main canvas under the background; once B is hidden, A is the last one and
        // moves over.
        if (dialog == dialogs.back()) {
            MoveToFrontOf(PopUpCanvas(), *dialog);
        } else {
            dialog->SetParent(&Canvas().Object(), Keep::LocalPose);
        }
    }
    // While a dialog is up, the top tooltip follows it to the pop-up canvas and, being placed
    // after it, lies in front.
    if (const GuiScreenData* tooltip = TopOfLayer(GuiScreenType::Tooltip); tooltip && !dialogs.empty()) {
        MoveToFrontOf(PopUpCanvas(), *tooltip->Object);
    }
    // Comes after the dialogs are placed, so that the background takes the last place on the main
    // canvas, over the dialogs put back there.
    SetDimmed(!dialogs.empty());
}

void Gui::SetDimmed(bool dimmed) {
    // Screens that close others as they die do so also when everything is being destroyed.
    if (_popUpBackgroundInstance) {
        _popUpBackgroundInstance->Object().SetSiblingIndex(dimmed ? LastSibling : 0);
        _popUpBackgroundInstance->SetActive(dimmed);
    }
}

Canvas& Gui::Canvas() {
    // A destroyed canvas is replaced on the next call, by one found in the scene or a new one.
    if (!_canvas) {
        const Handle<kovar::Canvas> found = ForceCreateCanvas ? nullptr : FindSceneCanvas();
        _canvas = found ? found : MakeNewCanvas();
        _canvas->Object().SetTag(std::string(MainCanvasTag));
        _canvas->Object().MakePersistent();
        if (_canvas->WorldCamera) {
            // The camera has to last as long as the canvas that is drawn through it.
            _canvas->WorldCamera->Object().MakePersistent();
        }
    }
    return *_canvas;
}

Canvas& Gui::PopUpCanvas() {
    if (!_popUpCanvas) {
        _popUpCanvas = MakeNewCanvas();
        // Both canvases can come from the same template or setup and would then share a SortOrder;
        // the offset sets this one apart.
        _popUpCanvas->SortOrder += OverrideSortingOrder ? PopUpSortOffset : 0;
        _popUpCanvas->Object().MakePersistent();
        if (ParticlesCameraTemplate) {
            GiveCamera(*_popUpCanvas, ParticlesCameraTemplate);
        }
    }
    return *_popUpCanvas;
}

Canvas& Gui::MakeNewCanvas() const {
    return CanvasTemplate ? *Instantiate(CanvasTemplate).GetComponent<kovar::Canvas>()
                          : CanvasBuilder::CreateCanvas(OptionalCanvasSetup);
}

} // namespace kovar
