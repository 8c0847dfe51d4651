#pragma once

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class Gui;
class ImageView;
class Label;

enum class MessageBoxButtonOptions { Green, Red, Orange, Blue };

/// The game's box with one or two coloured buttons. Show it in the layer Overlay or Dialog, and then call Setup.
/// A button does not close it: its action must.
class MessageBoxScreen : public Component, public Injectable {
public:
    struct ButtonParts {
        Handle<Button> Control;
        Handle<Label> Caption;
        Handle<ImageView> Face;
    };

    Handle<Label> CaptionLabel;
    Handle<Label> MessageLabel;
    Handle<ImageView> IconImage;
    ButtonParts ButtonA;
    ButtonParts ButtonB;
    SpritePtr ButtonSpriteGreen;
    SpritePtr ButtonSpriteRed;
    SpritePtr ButtonSpriteOrange;
    SpritePtr ButtonSpriteBlue;

    /// Replaces all of an earlier setup. Without `labelB` there is one button. Escape closes it only while no other
    /// dialog is in front, and nothing that looks at the key later in that frame sees it.
    void Setup(std::string caption, std::string message, std::string labelA, std::function<void()> actionA,
               MessageBoxButtonOptions optionA, std::string labelB = {}, std::function<void()> actionB = {},
               MessageBoxButtonOptions optionB = MessageBoxButtonOptions::Red, SpritePtr icon = nullptr,
               bool closeOnEscape = false);
    void Close();

protected:
    void Wake() override { BuildUp(); }

private:
    void Update() override;
    void SetUpButton(const ButtonParts& button, std::string label, std::function<void()> action,
                     MessageBoxButtonOptions option);
    const SpritePtr& SpriteOf(MessageBoxButtonOptions option) const;

    Dependency<Gui> _gui{this};
    bool _closeOnEscape = false;
};

} // namespace kovar
