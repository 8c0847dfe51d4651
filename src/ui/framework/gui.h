#pragma once

#include "ui/framework/canvas_builder.h"
#include "ui/framework/i_gui.h"

namespace kovar {

/// The screen manager. Screens are children of the main canvas, in order of layer and then of age. While a dialog is
/// up, a dimming background covers them all, and the newest dialog stands above it on the pop-up canvas.
class Gui final : public Component, public IGui {
public:
    static constexpr std::string_view MainCanvasTag = "MainCanvas";
    /// How far the pop-up canvas sorts above the main one.
    static constexpr int PopUpSortOffset = 10;

    /// Showing and hiding also switch a screen's canvas group.
    bool UseTweenToSwitchScreen = false;
    /// Carries a CanvasGroupFader. Where a template is empty, the setup after it counts.
    Template PopUpBackground;
    PopUpBackgroundSetup OptionalPopUpBackgroundSetup;
    Template CanvasTemplate;
    CanvasSetup OptionalCanvasSetup;
    /// Otherwise a root canvas on the UI layer, if a scene has one, becomes the main canvas.
    bool ForceCreateCanvas = false;
    /// Whether the pop-up canvas sorts above the order that it was made with.
    bool OverrideSortingOrder = true;
    std::vector<std::string> SemiBattleScreens;
    /// Those that start the back stack afresh.
    std::vector<std::string> RootScreens{"MainMenuScreen", "RegistrationScreen"};
    /// Optional cameras of the main and of the pop-up canvas.
    Template CameraTemplate;
    Template ParticlesCameraTemplate;

    /// (from, to), when a screen is shown in the layer Screen or InBattleScreen. Either may be null.
    Event<Handle<Component>, Handle<Component>> OnChangeScreen;
    /// After the screen itself has been told.
    Event<SceneObject&, ScreenEvent> OnScreenEvent;

    using IGui::Close;
    using IGui::Hide;
    void Close(Handle<SceneObject> screen) override;
    void Hide(Handle<SceneObject> screen, bool preload = false) override;

    Handle<Component> TopDialog() const override;
    Handle<Component> TopScreen() const override;
    bool AnyVisibleDialog() const override { return TopOfLayer(GuiScreenType::Dialog) != nullptr; }
    Handle<Component> TopOverlay() const { return TopScreenOfType(GuiScreenType::Overlay); }
    /// A dialog, or a message box in the Overlay layer, is in front: the back key is its own.
    bool MessageBoxInFront() const;
    Handle<Component> TopScreenOfType(const GuiScreenType& type) const;
    bool IsLoading() const { return TopOfLayer(GuiScreenType::Loading) != nullptr; }

    /// Keeps the screen, which is shown if it does not exist, in front of all others whatever its layer.
    template <class T>
    void FocusScreen() {
        const Handle<T> screen = Get<T>();
        _focusedScreen = screen ? screen : Show<T>();
        SortScreens();
    }
    void ResetFocusScreen(bool sort);

    void GoBack() override;
    /// The name of the screen that GoBack would show; empty if there is none.
    std::string GetPreviousScreen() const;
    /// Keeps screens of exactly that class off the back stack.
    void Ignore(const ScreenClass& screenClass) { _dontStack.push_back(screenClass); }
    /// Takes the SemiBattleScreens off the back stack.
    void ClearSemiBattleScreenIfExists();

    kovar::Canvas& Canvas();
    kovar::Canvas& PopUpCanvas();
    CanvasGroupFader& PopUpBackgroundInstance() const { return *_popUpBackgroundInstance; }
    Handle<Camera> UiCamera() const { return _uiCam; }

    /// Fades the background in, in front of all screens of the main canvas; or out, behind them.
    void SetDimmed(bool dimmed);

protected:
    void Wake() override;
    Handle<SceneObject> ShowTemplate(std::string name, ScreenClass screenClass, const GuiScreenType& type,
                                     bool preload) override;
    Handle<SceneObject> FindScreen(std::string_view name) const override;

private:
    Handle<SceneObject> ReuseScreen(const std::string& name, const GuiScreenType& type);
    void SendScreenEvent(SceneObject& screen, ScreenEvent event);
    void TryApplyShowAnim(SceneObject& screen);
    void SortScreens();
    void ArrangeScreens();
    /// The pointer holds only until a screen is next shown, hidden or closed.
    const GuiScreenData* TopOfLayer(const GuiScreenType& type) const;
    kovar::Canvas& MakeNewCanvas() const;

    void AddToStack(const GuiScreenData& record);
    void DropRepeatedTop();

    /// Back to front. Screens' callbacks change it, so no iterator is kept across one.
    std::vector<GuiScreenData> _screens;
    std::vector<GuiScreenData> _stack;
    std::vector<ScreenClass> _dontStack;
    Handle<kovar::Canvas> _canvas;
    Handle<kovar::Canvas> _popUpCanvas;
    Handle<CanvasGroupFader> _popUpBackgroundInstance;
    Handle<Camera> _uiCam;
    Handle<Component> _focusedScreen;
    int _serialNumberRizuruv = 0;
    bool _isFirstScreen = true;
};

} // namespace kovar
