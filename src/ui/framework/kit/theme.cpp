/*
 * Turns a Look into the shape of a panel or button and the text colour that goes with it.
 * ButtonShape starts from PanelShape and adds a raised finish for the looks that have one.
 */
#include "ui/framework/kit/theme.h"

namespace kovar {

namespace {

constexpr float LineWidth = 2;
constexpr float LipHeight = 5;
constexpr float DarkLipShade = 0.4f;
constexpr float LipShade = 0.68f;
constexpr Color Sheen{0.92f, 0.9f, 0.88f};

} // namespace

Shape Theme::PanelShape(Look look) {
    const auto solid = [](Color fill) { return Shape{.Fill = fill, .Radius = Radius}; };
    const auto lined = [](Color fill, Color line) {
        return Shape{.Fill = fill, .Radius = Radius, .BorderWidth = LineWidth, .Border = line};
    };
    switch (look) {
    case Look::Normal: return lined(Panel.WithAlpha(0.96f), Line);
    case Look::Sunken: return lined(Ink.WithAlpha(0.94f), Line);
    case Look::Glass: return solid(Ink.WithAlpha(0.72f));
    case Look::Accent: return solid(Accent);
    case Look::Danger: return solid(Danger);
    case Look::Good: return solid(Good);
    case Look::Attackers: return solid(Attackers);
    case Look::Defenders: return solid(Defenders);
    // Ghost leaves the switch and gets a clear box without a border.
    case Look::Ghost: break;
    }
    return solid(Colors::Clear);
}

Shape Theme::ButtonShape(Look look) {
    Shape shape = PanelShape(look);
    if (look == Look::Normal) {
        shape.Fill = Raised;
        shape.Border = Lerp(Line, Faint, 0.3f);
    }
    // Relies on the order of the enum: everything before Sunken gets the lip, while Sunken, Glass
    // and Ghost stay flat. A new look's position decides its finish.
    if (look < Look::Sunken) {
        shape.Fade = Sheen;
        // The lip is a darker copy of the fill, so it is taken after Normal has switched to
        // Raised. The alpha is set back to 1 to keep it opaque.
        shape.Shadow = (shape.Fill * (look == Look::Normal ? DarkLipShade : LipShade)).WithAlpha(1);
        shape.ShadowDrop = LipHeight;
    }
    return shape;
}

Color Theme::InkOn(Look look) {
    return look == Look::Accent || look == Look::Good ? Ink : Text;
}

} // namespace kovar
