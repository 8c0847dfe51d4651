/*
 * Fills a box with texts, an icon and one or two buttons, and lets Escape close it if asked. Setup
 * overwrites what an earlier one left, and SetUpButton exchanges the click handler of each button.
 * Update watches the key, while the Gui knows what is in front and does the closing.
 */
#include "ui/framework/dialogs/message_box_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "ui/framework/gui.h"

namespace kovar {

void MessageBoxScreen::Setup(std::string caption, std::string message, std::string labelA,
                             std::function<void()> actionA, MessageBoxButtonOptions optionA, std::string labelB,
                             std::function<void()> actionB, MessageBoxButtonOptions optionB, SpritePtr icon,
                             bool closeOnEscape) {
    CaptionLabel->Text = std::move(caption);
    MessageLabel->Text = std::move(message);
    // Tested before the next line moves the pointer away.
    IconImage->Object().SetActive(icon != nullptr);
    IconImage->Source = std::move(icon);
    _closeOnEscape = closeOnEscape;
    // Also tested before its move: SetUpButton takes the label over two lines below.
    ButtonB.Control->Object().SetActive(!labelB.empty());
    SetUpButton(ButtonA, std::move(labelA), std::move(actionA), optionA);
    SetUpButton(ButtonB, std::move(labelB), std::move(actionB), optionB);
}

void MessageBoxScreen::Close() {
    _gui->Close(Object());
}

void MessageBoxScreen::Update() {
    // A box in the Overlay layer is not a dialog, so it reacts only while no dialog is visible;
    // one in the Dialog layer must be the top one.
    if (_closeOnEscape && Input::WentDown(KeyCode::Escape) &&
        (!_gui->AnyVisibleDialog() || _gui->TopDialog() == this)) {
        // Without this, one press could close several boxes in a frame, as each in turn became the
        // one in front.
        Input::Consume(KeyCode::Escape);
        Close();
    }
}

void MessageBoxScreen::SetUpButton(const ButtonParts& button, std::string label, std::function<void()> action,
                                   MessageBoxButtonOptions option) {
    button.Caption->Text = std::move(label);
    button.Face->Source = SpriteOf(option);
    // A box set up twice would otherwise run the old action as well as the new one. With no action
    // the button stays without this handler.
    button.Control->Clicked.Unsubscribe(this);
    if (action) {
        button.Control->Clicked.Subscribe(this, std::move(action));
    }
}

const SpritePtr& MessageBoxScreen::SpriteOf(MessageBoxButtonOptions option) const {
    switch (option) {
    case MessageBoxButtonOptions::Green: return ButtonSpriteGreen;
    case MessageBoxButtonOptions::Red: return ButtonSpriteRed;
    case MessageBoxButtonOptions::Orange: return ButtonSpriteOrange;
    // Blue shares the return below with any value outside the enumeration, so the function has a
    // sprite to refer to in each case.
    case MessageBoxButtonOptions::Blue: break;
    }
    return ButtonSpriteBlue;
}

} // namespace kovar
