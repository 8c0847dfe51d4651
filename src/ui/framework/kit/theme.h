#pragma once

#include "engine/canvas/shape.h"

namespace kovar {

struct TextLook {
    float Size = 28;
    bool Bold = false;
    bool UpperCase = false;
    Color Ink;
};

/// What a button or a panel is for. A screen has one Accent action. Glass lies over the world, and Ghost has no box.
enum class Look { Normal, Accent, Danger, Good, Attackers, Defenders, Sunken, Glass, Ghost };

/// The colours and measures of every screen, in units of a canvas that is at least 1920 by 1080.
namespace Theme {

inline constexpr Color Ink = Color::Hex(0x0E131A);
inline constexpr Color Panel = Color::Hex(0x18212C);
inline constexpr Color Raised = Color::Hex(0x222E3D);
inline constexpr Color Line = Color::Hex(0x2E3C4D);
inline constexpr Color Text = Color::Hex(0xF2F5F8);
inline constexpr Color Dim = Color::Hex(0x93A1B2);
inline constexpr Color Faint = Color::Hex(0x56657B);
inline constexpr Color Accent = Color::Hex(0xFFC233);
inline constexpr Color Danger = Color::Hex(0xE5484D);
inline constexpr Color Good = Color::Hex(0x3DBE6B);
inline constexpr Color Attackers = Color::Hex(0xCD6527);
inline constexpr Color Defenders = Color::Hex(0x276BCE);
/// The teams' colours, light enough for text on a dark ground.
inline constexpr Color AttackersText = Color::Hex(0xFFA066);
inline constexpr Color DefendersText = Color::Hex(0x7DB1FF);

/// From the edges of the screen.
inline constexpr float Margin = 48;
inline constexpr float Gap = 16;
inline constexpr float Radius = 10;
/// The height of a button or a field.
inline constexpr float ControlSize = 88;

inline constexpr TextLook Display{72, true, true, Text};
inline constexpr TextLook Title{52, true, true, Text};
inline constexpr TextLook Heading{38, true, false, Text};
inline constexpr TextLook Strong{30, true, false, Text};
inline constexpr TextLook Body{30, false, false, Text};
inline constexpr TextLook Caption{24, false, false, Dim};
inline constexpr TextLook Price{44, true, false, Accent};

Shape PanelShape(Look look);
Shape ButtonShape(Look look);
/// What is readable on that look.
Color InkOn(Look look);

} // namespace Theme

} // namespace kovar
