/*
 * Builds the screen manager's template, the two kinds of message box and the status line, and
 * registers them. Both boxes start from AddMessageDialog, which fixes the child names; the box
 * builders then find those children by name and pass them to their screen or view. That helper
 * also adds the entrance clip, so both boxes get it. The second box brings a dimmer of its own,
 * which gives way while the screen manager shows a dialog.
 */
#include "content/screens/framework_screens.h"

#include "engine/animation/clip_player.h"
#include "engine/canvas/layout.h"
#include "engine/scene/resources.h"
#include "ui/framework/animated_numbers.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/dialogs/generic_status_message.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"

namespace kovar {

namespace {

// Shared by the manager's background and the overlay's veil, so both dim alike.
constexpr float DimmerOpacity = 0.62f;
constexpr float EntranceSeconds = 0.18f;
constexpr float IconSize = 88;

/// A box in the layer Overlay must dim the screen itself; in the layer Dialog the screen manager does.
class OverlayDimmer final : public Component, public Injectable {
public:
    // Read without a check in LateUpdate, so it must be set as soon as the component is added.
    Handle<ImageView> Veil;

private:
    void Wake() override { BuildUp(); }
    // Checked each frame, because dialogs can come and go while the box is up. Two layers of 0.62
    // would let through 0.38 * 0.38, about 0.14 of the light, instead of 0.38.
    void LateUpdate() override { Veil->Tint.A = _gui->AnyVisibleDialog() ? 0 : DimmerOpacity; }

    Dependency<IGui> _gui{this};
};

void BuildGui(SceneObject& root) {
    auto& gui = root.Add<Gui>();
    gui.ForceCreateCanvas = true;
    gui.OptionalCanvasSetup.MatchMode = ScreenMatchMode::Expand;
    gui.OptionalPopUpBackgroundSetup = {Theme::Ink.WithAlpha(DimmerOpacity), EntranceSeconds};
}

/// Children: "Icon", "Title", "Message", and "Buttons" with "A" and "B".
kit::Node AddMessageDialog(kit::Node screen) {
    const kit::Node dialog = screen.AddDialog({});
    // The dialog already has its title, so index 0 is what puts the icon above it.
    dialog.AddPicture("Icon").Height(IconSize).Hidden().Object().SetSiblingIndex(0);
    dialog.AddLabel("Message", {}, Theme::Body).FontSize(32).Wrap().Align(kit::Center);
    const kit::Node buttons = dialog.AddButtonRow();
    buttons.AddButton("A", {}, Look::Accent);
    buttons.AddButton("B", {});
    AddDialogEntrance(screen);
    return dialog;
}

void BuildGenericMessageBox(SceneObject& root, GenericMessageBoxScreen& screen) {
    const kit::Node dialog = AddMessageDialog(kit::Node(root).Blocking());
    const kit::Node identity = dialog.AddLabel("Identity", {}, Theme::Caption).Align(kit::Center).Hidden();
    // One label fills both fields, so hiding the container hides the text.
    screen.PlayerId = identity;
    screen.PlayerIdContainer = identity;
    screen.HorizontalLayout = dialog;

    auto& view = root.Add<GenericMessageBoxView>();
    view.Caption = dialog["Title"];
    view.Description = dialog["Message"];
    view.Icon = dialog["Icon"].Tint(Theme::Accent);
    view.Sprites = {Sprite::FromGlyph("info", Icons::Info), Sprite::FromGlyph("question", Icons::Question),
                    Sprite::FromGlyph("warning", Icons::Warning), Sprite::FromGlyph("connection", Icons::Signal)};
    view.ButtonA = dialog["Buttons/A"].OnClick(&screen, &GenericMessageBoxScreen::OnPressA);
    view.ButtonB = dialog["Buttons/B"].OnClick(&screen, &GenericMessageBoxScreen::OnPressB);
    view.ButtonLabelA = dialog["Buttons/A"];
    view.ButtonLabelB = dialog["Buttons/B"];
}

/// The theme's green is too light for the white text that all four colours share.
Shape DeepGreenButton() {
    constexpr Color shade{0.72f, 0.76f, 0.74f};
    Shape shape = Theme::ButtonShape(Look::Good);
    // Works on a copy, so the theme's shape stays as it is. A green channel of 0.50 becomes 0.38;
    // the shadow is scaled alike to keep its contrast with the fill.
    shape.Fill = shape.Fill * shade;
    shape.Shadow = shape.Shadow * shade;
    return shape;
}

MessageBoxScreen::ButtonParts ColouredButton(kit::Node button) {
    return {button, button["Label"].Tint(Theme::Text), button};
}

void BuildMessageBox(SceneObject& root, MessageBoxScreen& screen) {
    // Added before the dialog so that it lies behind it. The dimmer later changes its alpha, not
    // its blocking.
    root.Add<OverlayDimmer>().Veil = kit::Node(root).AddBox("Veil", Theme::Ink, 0).Blocking();
    const kit::Node dialog = AddMessageDialog(kit::Node(root));
    screen.CaptionLabel = dialog["Title"];
    screen.MessageLabel = dialog["Message"];
    screen.IconImage = dialog["Icon"];
    screen.ButtonA = ColouredButton(dialog["Buttons/A"]);
    screen.ButtonB = ColouredButton(dialog["Buttons/B"]);
    screen.ButtonSpriteGreen = Sprite::FromShape("ButtonGreen", DeepGreenButton());
    screen.ButtonSpriteRed = Sprite::FromShape("ButtonRed", Theme::ButtonShape(Look::Danger));
    screen.ButtonSpriteOrange = Sprite::FromShape("ButtonOrange", Theme::ButtonShape(Look::Attackers));
    screen.ButtonSpriteBlue = Sprite::FromShape("ButtonBlue", Theme::ButtonShape(Look::Defenders));
}

void BuildStatusMessage(SceneObject& root, GenericStatusMessage& screen) {
    // One margin above the header, the header's height and one margin below it.
    constexpr float belowHeader = 2 * Theme::Margin + Theme::ControlSize;
    const kit::Node line = kit::Node(root).AddPanel("Line").Border(Theme::Accent).Shadow();
    line.At(kit::Top, {0, belowHeader}).Height(72).HugWidth(0, 1600).Row().Pad({32, 0}).Align(kit::Center);
    line.AddIcon("Icon", Icons::Warning, 32, Theme::Accent);
    screen.Text = line.AddLabel("Text", {}, Theme::Strong);
}

} // namespace

void AddDialogEntrance(kit::Node screen) {
    // Gives the dialog the canvas group whose alpha the clip drives.
    screen["Dialog"].Alpha(1);
    const auto clip = std::make_shared<AnimationClip>("DialogEntrance", EntranceSeconds);
    // OutBack carries the scale slightly past 1 before it settles; the opacity uses OutCubic,
    // which does not overshoot.
    clip->KeyScale("Dialog", 0, Vec3(0.92f)).KeyScale("Dialog", EntranceSeconds, Vec3(1), Ease::OutBack);
    clip->KeyNumber("Dialog", GroupAlphaNumber, 0, 0)
        .KeyNumber("Dialog", GroupAlphaNumber, EntranceSeconds, 1, Ease::OutCubic);
    screen.With<ClipPlayer>().Clip = clip;
}

void RegisterFrameworkScreens() {
    Resources::AddTemplate("Singleton/Gui", BuildGui);
    RegisterScreen(BuildGenericMessageBox);
    RegisterScreen(BuildGenericMessageBox, "GenericMessageboxScreen"); // as the payment box spells it
    RegisterScreen(BuildMessageBox);
    RegisterScreen(BuildStatusMessage);
}

} // namespace kovar
