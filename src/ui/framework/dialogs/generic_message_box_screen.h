#pragma once

#include "engine/canvas/pointer.h"
#include "engine/core/format.h"
#include "engine/scene/component.h"
#include "engine/scene/per_engine.h"
#include "foundation/injection/dependency.h"
#include "ui/framework/dialogs/generic_message_box_def.h"
#include "ui/framework/dialogs/generic_message_box_view.h"

namespace kovar {

class ClipPlayer;
class Gui;
class IPlayerIdProvider;
class LayoutGroup;

/// The standard dialog. An answered one is hidden, and the next Show of its template sets it up anew.
///
///     GenericMessageBoxScreen::Show({.Caption = lost, .ButtonALabel = ok, .ButtonAAction = [] { ExitToMenu(); }});
class GenericMessageBoxScreen : public Component, public Injectable, public IPointerDownHandler {
public:
    /// The clip events between which an answer does not hide the dialog.
    static constexpr std::string_view BlockAutoHideEvent = "OnAnimEventBlockAutoHide";
    static constexpr std::string_view UnblockAutoHideEvent = "OnAnimEventUnblockAutoHide";

    /// Unless it is empty, it stands in for the default template.
    static inline PerEngine<std::string> DefaultTemplateOverride;
    /// The template for dialogs that show the player's id.
    static inline PerEngine<std::string> DefaultTemplatePlayerIdOverride;

    /// Each logs an error and gives null if the template is missing.
    static Handle<GenericMessageBoxScreen> Show(const GenericMessageBoxDef& def);
    /// Stays up when it is answered; without the identity line, and closable, whatever `def` says.
    static Handle<GenericMessageBoxScreen> ShowError(GenericMessageBoxDef def);
    /// As the template has it, with no setup.
    static Handle<GenericMessageBoxScreen> ShowTemplate(const std::string& templateName);
    static std::string GetTemplateName(const std::string& templateName);

    // Each may be null.
    Handle<LayoutGroup> HorizontalLayout;
    Handle<Label> PlayerId;
    Handle<SceneObject> PlayerIdContainer;

    /// After the dialog has hidden or closed itself.
    Event<> OnClose;
    /// Whenever it is disabled, by whomever.
    Event<GenericMessageBoxScreen&> OnHide;

    /// Takes all of `def` but Template and AutoHide.
    void Setup(const GenericMessageBoxDef& def);

    void OnPressA() { Answer(_onPressA); }
    void OnPressB() { Answer(_onPressB); }
    void OnPointerDown(const PointerEvent& event) override;
    /// Destroys the dialog, but only while IsAutoHide.
    void Close();

    bool IsAutoHide() const { return _isAutoHide && !IsHIdeBlockedByAnim(); }
    /// With a delay, in real seconds, IsAutoHide turns into its opposite when that has passed.
    void SetAutoHide(bool isAutoHide, float delayToInvert = 0);
    bool IsHIdeBlockedByAnim() const;
    void OnAnimEventBlockAutoHide() { _isHideBlockedByAnim = true; }
    void OnAnimEventUnblockAutoHide() { _isHideBlockedByAnim = false; }

    IMessageBoxView& ViewModel() const { return *_viewModel; }

    template <class... Args>
    void SetComplexCaption(std::string_view format, const Args&... arguments) {
        _viewModel->SetCaption(FormatText(format, arguments...));
    }

    template <class... Args>
    void SetComplexDescription(std::string_view format, const Args&... arguments) {
        _viewModel->SetDescription(FormatText(format, arguments...));
    }

protected:
    void Wake() override;
    void OnDisable() override { OnHide.Raise(*this); }

private:
    /// By value: the dialog may be set up anew before the action has run, or while it runs.
    void Answer(std::function<void()> action);
    std::string IdentityText() const;
    Routine InvertAutoHideAfter(float seconds);

    Dependency<Gui> _gui{this};
    Dependency<IPlayerIdProvider> _requestQueue{this};
    Handle<IMessageBoxView> _viewModel;
    Handle<ClipPlayer> _animation;
    std::function<void()> _onPressA;
    std::function<void()> _onPressB;
    std::function<void()> _onTapAnywhere;
    bool _isAutoHide = true;
    bool _isHideBlockedByAnim = false;
};

} // namespace kovar
