/*
 * Names code points of the icon font as char32_t constants, the type in which builders such as
 * AddIcon and AddButton take an icon. All lie in Unicode's Private Use Area, U+E000 to U+F8FF, so
 * they clash with no letter and have a meaning only in a font that carries these glyphs. AddButton
 * has 0 for no icon, so no constant here may be 0.
 */
#pragma once

/// Characters of the icon font. They can also stand inside a label's text.
namespace kovar::Icons {

inline constexpr char32_t Back = 0xF053;
inline constexpr char32_t Forward = 0xF054;
inline constexpr char32_t Collapse = 0xF077;
inline constexpr char32_t Expand = 0xF078;
inline constexpr char32_t Close = 0xF00D;
inline constexpr char32_t Check = 0xF00C;
inline constexpr char32_t Plus = 0xF067;
inline constexpr char32_t Minus = 0xF068;
inline constexpr char32_t ArrowUp = 0xF062;
inline constexpr char32_t ArrowDown = 0xF063;
inline constexpr char32_t ArrowLeft = 0xF060;
inline constexpr char32_t ArrowRight = 0xF061;
// Up is the higher value of this pair but the lower one of ArrowUp and ArrowDown, so choose a
// direction by name and not by adding to a value.
inline constexpr char32_t CaretUp = 0xF0D8;
inline constexpr char32_t CaretDown = 0xF0D7;
inline constexpr char32_t Settings = 0xF013;
inline constexpr char32_t List = 0xF03A;
inline constexpr char32_t Edit = 0xF040;
inline constexpr char32_t Exit = 0xF08B;
inline constexpr char32_t Link = 0xF08E;
inline constexpr char32_t Send = 0xF1D8;
inline constexpr char32_t Chat = 0xF086;
inline constexpr char32_t Info = 0xF05A;
inline constexpr char32_t Question = 0xF059;
/// A ticked box: a questionnaire to answer, not help.
inline constexpr char32_t Survey = 0xF046;
inline constexpr char32_t Warning = 0xF071;
// The values follow the font and not the order here, so related icons can lie far apart: Lock is
// 0xF023 and Unlock 0xF13E.
inline constexpr char32_t Lock = 0xF023;
inline constexpr char32_t Unlock = 0xF13E;
inline constexpr char32_t Clock = 0xF017;
inline constexpr char32_t Spinner = 0xF1CE;
inline constexpr char32_t Signal = 0xF1EB;
inline constexpr char32_t Globe = 0xF0AC;
inline constexpr char32_t Sound = 0xF028;
inline constexpr char32_t Music = 0xF001;
inline constexpr char32_t Eye = 0xF06E;
inline constexpr char32_t Camera = 0xF030;
inline constexpr char32_t Play = 0xF04B;
inline constexpr char32_t Video = 0xF008;
inline constexpr char32_t Pointer = 0xF245;
inline constexpr char32_t Tap = 0xF25A;
inline constexpr char32_t User = 0xF007;
inline constexpr char32_t Users = 0xF0C0;
inline constexpr char32_t Flag = 0xF024;
inline constexpr char32_t Trophy = 0xF091;
inline constexpr char32_t Star = 0xF005;
inline constexpr char32_t StarOutline = 0xF006;
inline constexpr char32_t Heart = 0xF004;
inline constexpr char32_t Gem = 0xF219;
inline constexpr char32_t Gift = 0xF06B;
inline constexpr char32_t Crate = 0xF1B2;
inline constexpr char32_t Cart = 0xF07A;
inline constexpr char32_t Money = 0xF155;
// Not kit::Key, which makes a text that follows the language; keep the Icons prefix where both are
// in reach.
inline constexpr char32_t Key = 0xF084;
inline constexpr char32_t Wrench = 0xF0AD;
inline constexpr char32_t Shield = 0xF132;
inline constexpr char32_t Crosshair = 0xF05B;
inline constexpr char32_t Target = 0xF140;
inline constexpr char32_t Scope = 0xF00E;
inline constexpr char32_t Bomb = 0xF1E2;
inline constexpr char32_t Cutters = 0xF0C4;
inline constexpr char32_t Reload = 0xF021;
inline constexpr char32_t Swap = 0xF0EC;
inline constexpr char32_t Shuffle = 0xF074;
inline constexpr char32_t Grab = 0xF255;
inline constexpr char32_t Bolt = 0xF0E7;
inline constexpr char32_t Fire = 0xF06D;
inline constexpr char32_t Marker = 0xF041;
inline constexpr char32_t Dot = 0xF111;
inline constexpr char32_t Ring = 0xF10C;

} // namespace kovar::Icons
