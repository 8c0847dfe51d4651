/*
 * Puts a dialog's texts into labels and works out which parts are to be seen. The setters come
 * first; UpdateView then reads back the label texts and the stored sprite name to switch the icon,
 * the buttons and their row.
 */
#include "ui/framework/dialogs/generic_message_box_view.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/scene/engine.h"

namespace kovar {

void GenericMessageBoxView::SetCaption(std::string text) {
    Caption->Text = std::move(text);
}

void GenericMessageBoxView::SetDescription(std::string text) {
    Description->Text = std::move(text);
}

void GenericMessageBoxView::SetButtonA(std::string text) {
    ButtonLabelA->Text = std::move(text);
}

void GenericMessageBoxView::SetButtonB(std::string text) {
    ButtonB->SetActive(!text.empty());
    ButtonLabelB->Text = std::move(text);
}

void GenericMessageBoxView::UpdateView() {
    // Cleared first, so a name that matches no sprite hides the icon instead of leaving the
    // previous one. If several sprites share the name, the last one wins.
    Icon->Source = nullptr;
    for (const SpritePtr& sprite : Sprites) {
        if (sprite->Name == _sprite) {
            Icon->Source = sprite;
        }
    }
    Icon->Object().SetActive(Icon->Source != nullptr);
    ButtonA->SetActive(!ButtonLabelA->Text.empty());
    ButtonB->SetActive(!ButtonLabelB->Text.empty());
    // A box that only code closes keeps no empty row for its buttons.
    if (SceneObject* row = ButtonA->Parent(); row && row == ButtonB->Parent()) {
        // Asks for each button's own switch, which does not depend on whether the row is on.
        row->SetActive(ButtonA->IsActiveSelf() || ButtonB->IsActiveSelf());
    }
}

void GenericMessageBoxView::ShowDescription(bool show) {
    Description->Object().SetActive(show);
}

void GenericMessageBoxView::OnDestroy() {
    // Destruction alone triggers this; a dialog that is merely hidden leaves the application
    // running.
    if (_cantClose) {
        Engine::Current().Quit(1);
    }
}

} // namespace kovar
