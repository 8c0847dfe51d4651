#pragma once

#include <cstdint>
#include <string>

namespace kovar {

/// Keys by their place on a US keyboard, whatever the layout, and the mouse buttons.
/// Letters, digits and function keys are each contiguous.
// clang-format off
enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, KeypadEnter, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown, BackQuote, Minus, Equals,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    /// Any key without a name of its own; it still counts as "any key".
    Other,
    MouseLeft, MouseRight, MouseMiddle,
    Count
};
// clang-format on

constexpr bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::MouseLeft;
}

/// What a key cap shows: "G", "SPC", "LMB". Empty for None.
std::string KeyCapText(KeyCode key);

} // namespace kovar
