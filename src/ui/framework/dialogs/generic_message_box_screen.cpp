/*
 * Turns a definition into a dialog on the screen and carries the player's answer back to its
 * actions. Show gets the object from the Gui by template name, and Setup then passes the texts to
 * the view and keeps the actions. Presses and taps end in Answer, which hides the dialog if
 * IsAutoHide allows it and then runs the action. Clip events can hold that hiding back while an
 * animation plays.
 */
#include "ui/framework/dialogs/generic_message_box_screen.h"

#include "engine/animation/clip_player.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"
#include "engine/core/console.h"
#include "foundation/injection/container.h"
#include "metaclient/backend/player_id_provider.h"
#include "ui/framework/gui.h"

#include <algorithm>

namespace kovar {

Handle<GenericMessageBoxScreen> GenericMessageBoxScreen::Show(const GenericMessageBoxDef& def) {
    const Handle<GenericMessageBoxScreen> dialog = ShowTemplate(def.Template);
    if (dialog) {
        dialog->Setup(def);
        dialog->SetAutoHide(def.AutoHide);
    }
    return dialog;
}

Handle<GenericMessageBoxScreen> GenericMessageBoxScreen::ShowError(GenericMessageBoxDef def) {
    // The parameter is a copy, so these changes do not reach the caller's definition.
    def.AutoHide = false;
    def.ShowIdentity = false;
    def.CantClose = false;
    return Show(def);
}

Handle<GenericMessageBoxScreen> GenericMessageBoxScreen::ShowTemplate(const std::string& templateName) {
    const auto gui = ContainerHolder::Container().Resolve<Gui>();
    const auto dialog = gui->Show<GenericMessageBoxScreen>(GetTemplateName(templateName), GuiScreenType::Dialog);
    if (!dialog) {
        Console::Error("Screen is null!!!");
    }
    return dialog;
}

std::string GenericMessageBoxScreen::GetTemplateName(const std::string& templateName) {
    // Only the default name is replaced; a definition that names a template of its own keeps it.
    const bool overridden =
        templateName == GenericMessageBoxDef::DefaultTemplateName && !DefaultTemplateOverride->empty();
    return overridden ? *DefaultTemplateOverride : templateName;
}

void GenericMessageBoxScreen::Wake() {
    BuildUp();
    _viewModel = GetComponent<IMessageBoxView>();
    _animation = GetComponent<ClipPlayer>();
    if (!_animation) {
        return;
    }
    _animation->OnClipEvent(std::string(BlockAutoHideEvent), this, [this] { OnAnimEventBlockAutoHide(); });
    _animation->OnClipEvent(std::string(UnblockAutoHideEvent), this, [this] { OnAnimEventUnblockAutoHide(); });
    // A clip that starts by itself and contains a block event counts as blocking from the outset.
    // Otherwise an answer given before the clip reached that event would hide the dialog.
    _isHideBlockedByAnim = _animation->PlayAutomatically && _animation->Clip &&
                           std::ranges::count(_animation->Clip->Events(), BlockAutoHideEvent, &ClipEvent::Name) > 0;
}

void GenericMessageBoxScreen::Setup(const GenericMessageBoxDef& def) {
    _viewModel->SetCaption(def.Caption);
    _viewModel->SetDescription(def.Description);
    _viewModel->ShowDescription(!def.Description.empty());
    _viewModel->SetIcon(def.Icon);
    _viewModel->SetButtonA(def.ButtonALabel);
    _viewModel->SetButtonB(def.ButtonBLabel);
    _viewModel->SetCantClose(def.CantClose);
    // Empty actions are copied too: a reused dialog must not keep those of its last setup.
    _onPressA = def.ButtonAAction;
    _onPressB = def.ButtonBAction;
    _onTapAnywhere = def.TapAnywhereAction;

    if (PlayerIdContainer) {
        // IdentityText needs the provider, so without one the line stays hidden and the text is
        // not asked for.
        PlayerIdContainer->SetActive(def.ShowIdentity && _requestQueue);
        if (PlayerIdContainer->IsActiveSelf()) {
            PlayerId->Text = "ID: " + IdentityText();
        }
    }
    // Must follow the label setters, because the view may decide from the texts which buttons to
    // show. The layout is rebuilt after that, once the visible parts are settled.
    _viewModel->UpdateView();
    if (HorizontalLayout) {
        Layout::Rebuild(HorizontalLayout->Transform());
    }
}

std::string GenericMessageBoxScreen::IdentityText() const {
    // A short id counts from 1 up. With 0 or less the player's Guid is shown, and if that is empty
    // the device id.
    if (const int shortId = _requestQueue->ShortId(); shortId >= 1) {
        return std::to_string(shortId);
    }
    const Guid playerId = _requestQueue->PlayerId();
    return playerId.IsEmpty() ? _requestQueue->DeviceId() : playerId.ToString();
}

void GenericMessageBoxScreen::OnPointerDown(const PointerEvent&) {
    if (_onTapAnywhere) {
        Answer(_onTapAnywhere);
    }
}

void GenericMessageBoxScreen::Answer(std::function<void()> action) {
    if (IsAutoHide()) {
        // Hidden before the action runs, because the action may show the same template again and
        // get this very object; hiding it afterwards would take the new dialog away.
        _gui->Hide(Object());
        OnClose.Raise();
    }
    if (action) {
        action();
    }
}

void GenericMessageBoxScreen::Close() {
    if (IsAutoHide()) {
        _gui->Close(Object());
        OnClose.Raise();
    }
}

void GenericMessageBoxScreen::SetAutoHide(bool isAutoHide, float delayToInvert) {
    _isAutoHide = isAutoHide;
    if (delayToInvert > 0) {
        StartRoutine(InvertAutoHideAfter(delayToInvert));
    }
}

Routine GenericMessageBoxScreen::InvertAutoHideAfter(float seconds) {
    co_await WaitRealSeconds{seconds};
    // Inverts what IsAutoHide gives now, animation included, and not the bare flag.
    // SetAutoHide(false, 3) thus lets an answer hide the dialog after three seconds.
    _isAutoHide = !IsAutoHide();
}

bool GenericMessageBoxScreen::IsHIdeBlockedByAnim() const {
    // The block counts only while the clip plays, so a clip that stops before its unblock event
    // does not hold the dialog up.
    return _animation && _animation->IsPlaying() && _isHideBlockedByAnim;
}

} // namespace kovar
